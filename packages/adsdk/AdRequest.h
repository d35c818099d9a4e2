#pragma once
// What is sent with a load. The game asks for ads with no keywords, test devices or extras,
// so a request carries nothing; it exists so loads read as they do with any ad network.

namespace adsdk {

class AdRequest {
public:
    class Builder {
    public:
        AdRequest build() const { return AdRequest(); }
    };

private:
    AdRequest() = default;
};

} // namespace adsdk

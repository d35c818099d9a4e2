#pragma once
// The page arrows of the level selection look disabled where they lead nowhere: the arrow back
// on the first page, the arrow on on the second. An arrow that leads nowhere is not
// interactable (its click would show the page already shown), and turns back as soon as the
// other page is shown.

#include <engine/core/Core.h>
#include <engine/ui/Button.h>

namespace content {

class PageArrows : public engine::Behaviour {
public:
    engine::Ref<engine::Button> previousArrow; // leads to firstPage
    engine::Ref<engine::Button> nextArrow;     // leads to secondPage
    engine::Ref<engine::Object> firstPage, secondPage;

    void lateUpdate() override;

    void reflect(engine::FieldVisitor& v) override {
        v("previousArrow", previousArrow);
        v("nextArrow", nextArrow);
        v("firstPage", firstPage);
        v("secondPage", secondPage);
    }
};

} // namespace content

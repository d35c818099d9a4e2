#pragma once
// What the engine core tests share: a journal that probe components write their lifecycle
// calls to, a probe that can be given actions per hook, and a fixture with a bare engine.

#include <engine/core/Core.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace coretest {

// Lifecycle calls in the order they happened, as "label.hook".
class Journal {
public:
    static Journal*& current() {
        static Journal* j = nullptr;
        return j;
    }

    void note(std::string_view who, std::string_view what) {
        entries.push_back(std::string(who) + "." + std::string(what));
    }
    // Everything noted since the last take.
    std::vector<std::string> take() { return std::exchange(entries, {}); }
    // The hooks one label received, in order.
    std::vector<std::string> of(std::string_view who) const {
        std::vector<std::string> out;
        const std::string prefix = std::string(who) + ".";
        for (auto& e : entries)
            if (e.starts_with(prefix)) out.push_back(e.substr(prefix.size()));
        return out;
    }
    int count(std::string_view entry) const {
        return static_cast<int>(std::count(entries.begin(), entries.end(), entry));
    }
    // Place of the first such entry, or -1.
    int indexOf(std::string_view entry) const {
        auto it = std::find(entries.begin(), entries.end(), entry);
        return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
    }

    std::vector<std::string> entries;
};

// A behaviour that notes every lifecycle call and runs the action given for it, if any.
// The hooks are "awake", "onEnable", "start", "fixedUpdate", "update", "lateUpdate", "onGUI",
// "onDisable" and "onDestroy". Fixed steps are noted only when asked, as they are many.
class Probe : public engine::Behaviour {
public:
    using Action = std::function<void(Probe&)>;
    using Actions = std::map<std::string, Action, std::less<>>;

    explicit Probe(std::string label = "probe", Actions actions = {})
        : label(std::move(label)), actions(std::move(actions)) {}

    void awake() override { hook("awake"); }
    void onEnable() override { hook("onEnable"); }
    void start() override { hook("start"); }
    void fixedUpdate() override {
        if (noteFixed)
            hook("fixedUpdate");
        else
            act("fixedUpdate");
    }
    void update() override { hook("update"); }
    void lateUpdate() override { hook("lateUpdate"); }
    void onGUI() override { hook("onGUI"); }
    void onDisable() override { hook("onDisable"); }
    void onDestroy() override { hook("onDestroy"); }

    Probe& on(std::string hookName, Action a) {
        actions[std::move(hookName)] = std::move(a);
        return *this;
    }

    std::string label;
    Actions actions;
    bool noteFixed = false;

private:
    void hook(std::string_view what) {
        if (auto* j = Journal::current()) j->note(label, what);
        act(what);
    }
    void act(std::string_view what) {
        if (auto it = actions.find(what); it != actions.end() && it->second) {
            Action a = it->second; // the action may replace itself
            a(*this);
        }
    }
};

// A bare engine (no physics, interface or audio) and a journal.
class CoreTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    CoreTest() { Journal::current() = &journal; }
    ~CoreTest() override {
        // Removing what is left still writes onDestroy to the journal.
        Journal::current() = nullptr;
    }

    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i)
            e.step(dt);
    }
    // Runs frames until `done` holds, at most `limit` of them; answers whether it held.
    bool framesUntil(const std::function<bool()>& done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            e.step(kFrame);
        }
        return done();
    }

    Journal journal; // before the engine, so it outlives it
    engine::Engine e{{.standardSystems = false}};
};

} // namespace coretest

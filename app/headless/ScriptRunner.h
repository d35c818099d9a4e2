#pragma once
// Runs a scenario script against a booted game: one command per line, between frames.
// Exit status: 0 when every expectation held, 1 when one failed (the run stops there), 2 for
// a script error. Every message names the line: "FILE:LINE: ...".

#include <app/GameSession.h>
#include <app/autopilot/Autopilot.h>
#include <app/headless/Script.h>
#include <engine/core/Core.h>

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

namespace app {

class ScriptRunner {
public:
    ScriptRunner(GameSession& session, std::string fileName, std::ostream& err);

    // Runs the whole script text; returns the exit status.
    int run(std::string_view text);

    // What a condition found: whether it holds, and the two sides for the failure message.
    struct Outcome {
        bool holds;
        std::string expected;
        std::string actual;
    };
    using Check = std::function<Outcome()>;
    using Action = std::function<void()>;

    // --- For commands and conditions ---
    engine::Engine& engine() { return m_session.engine(); }
    // The object of that name (the first active one in creation order, else the first);
    // a script error when there is none.
    engine::Object& object(const std::string& name) const;
    engine::Object* findObject(const std::string& name) const;
    engine::Component& component(engine::Object& o, const std::string& className) const;
    // A field as scripts name it: COMPONENT.FIELD, where COMPONENT may also be "Transform"
    // (position, localPosition, eulerAngles, localEulerAngles, localScale) and FIELD may pick
    // one part of a vector (position.y). After a change, `commit` writes it back.
    struct ResolvedField {
        engine::FieldRef ref;
        std::function<void()> commit;
    };
    ResolvedField field(engine::Object& o, const std::string& className,
                        const std::string& fieldName);
    [[noreturn]] void fail(const std::string& message) const; // a script error on this line
    // One frame; with the autopilot on, it works the bus's controls before it.
    void frame();
    double dt() const { return m_session.options().dt; }

private:
    Action parseCommand(const ScriptLine& line);
    Check parseCondition(const std::vector<std::string>& words, size_t first);

    GameSession& m_session;
    std::string m_file;
    std::ostream& m_err;
    int m_line = 0;
    // Where transform values are read into for a Transform field; one at a time is enough.
    struct TransformValues {
        engine::Vec3 position{0}, localPosition{0}, eulerAngles{0}, localEulerAngles{0},
            localScale{1};
    } m_transform;
    int m_nextFinger = 1000;
    std::unique_ptr<autopilot::Autopilot> m_autopilot; // while `autopilot on`
};

} // namespace app

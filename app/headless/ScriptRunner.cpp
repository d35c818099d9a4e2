/*
 * Compiles a scenario script into closures and plays them against a game session. run has
 * parseCommand check each line and return an action, and only when the whole script has been read
 * does it call the actions in order. Objects and components are looked up while an action runs,
 * because earlier lines may have changed the scene. Problems travel as exceptions up to run, which
 * prints them and picks the exit status; m_line holds the number of the line being read or played,
 * so it must be set before either.
 */
#include <app/Placement.h>
#include <app/headless/FieldValues.h>
#include <app/headless/Inspect.h>
#include <app/headless/ScriptRunner.h>
#include <engine/render/Camera.h>
#include <engine/render/MeshRenderer.h>
#include <engine/ui/UISystem.h>

#include <cmath>
#include <iostream>
#include <ostream>

namespace app {

using engine::Object;

namespace {

// An expectation that did not hold: exit status 1.
struct ExpectationFailed {
    // No line number is carried here, so run reports the current m_line.
    std::string message;
};

// Slack for frame times added up in floating point: ten additions of 0.1 give slightly less than
// 1, and without the slack a wait of 1 second would run an eleventh frame.
constexpr double kEpsilon = 1e-9;

} // namespace

ScriptRunner::ScriptRunner(GameSession& session, std::string fileName, std::ostream& err)
    : m_session(session), m_file(std::move(fileName)), m_err(err) {}

// Takes the line from m_line, so the same helper serves both while parsing and while an action
// runs.
void ScriptRunner::fail(const std::string& message) const {
    throw ScriptError(m_line, message);
}

// Null means that no object has the name; object() turns that into a script error.
Object* ScriptRunner::findObject(const std::string& name) const {
    Object* first = nullptr;
    for (Object* o : m_session.engine().objectsNamed(name)) {
        if (o->activeInHierarchy()) return o;
        if (!first) first = o;
    }
    return first;
}

Object& ScriptRunner::object(const std::string& name) const {
    Object* o = findObject(name);
    if (!o) fail("no object named \"" + name + "\"");
    return *o;
}

// The lookup by class name goes first; the two base classes are a fallback found by type.
engine::Component& ScriptRunner::component(Object& o, const std::string& className) const {
    if (auto* c = o.getComponent(className)) return *c;
    // The kinds scripts name by their base class.
    engine::Component* c = nullptr;
    if (className == "Renderer")
        c = o.getComponent<engine::Renderer>();
    else if (className == "Behaviour")
        c = o.getComponent<engine::Behaviour>();
    if (!c) fail("\"" + o.name() + "\" has no component " + className);
    return *c;
}

// Resolves a path such as "position.y" to a reference the caller can read or write, plus the
// commit that makes a write take effect. A component's field is referenced directly and its commit
// does nothing. Transform values are reached through getters and setters, so they are copied into
// m_transform and the reference points at the copy until commit passes it to the setter.
ScriptRunner::ResolvedField ScriptRunner::field(Object& o, const std::string& className,
                                                const std::string& path) {
    auto dot = path.find('.');
    // With no dot, find returns npos and substr takes the whole path.
    const std::string base = path.substr(0, dot);
    const std::string part = dot == std::string::npos ? "" : path.substr(dot + 1);

    // A reference needs some target from the start; both branches below replace this one or throw.
    engine::FieldRef ref{m_transform.position};
    std::function<void()> commit = [] {};
    if (className == "Transform") {
        auto& t = o.transform();
        auto& v = m_transform;
        // A second Transform lookup overwrites these copies, so an earlier result must be finished
        // with before field is called again.
        v = {t.position(), t.localPosition(), t.eulerAngles(), t.localEulerAngles(),
             t.localScale()};
        using Setter = void (*)(engine::Transform&, const TransformValues&);
        // Ties a script name to its copy and to the setter for that value alone. Writing all five
        // back would let the old localPosition undo a new position, since both describe the same
        // placement.
        struct Entry {
            const char* name;
            engine::Vec3 TransformValues::*member;
            Setter set;
        };
        static const Entry entries[] = {
            {"position", &TransformValues::position,
             [](engine::Transform& t, const TransformValues& v) { t.setPosition(v.position); }},
            {"localPosition", &TransformValues::localPosition,
             [](engine::Transform& t, const TransformValues& v) {
                 t.setLocalPosition(v.localPosition);
             }},
            {"eulerAngles", &TransformValues::eulerAngles,
             [](engine::Transform& t, const TransformValues& v) {
                 t.setEulerAngles(v.eulerAngles);
             }},
            {"localEulerAngles", &TransformValues::localEulerAngles,
             [](engine::Transform& t, const TransformValues& v) {
                 t.setLocalEulerAngles(v.localEulerAngles);
             }},
            {"localScale", &TransformValues::localScale,
             [](engine::Transform& t, const TransformValues& v) { t.setLocalScale(v.localScale); }},
        };
        const Entry* e = nullptr;
        for (auto& x : entries)
            if (base == x.name) e = &x;
        if (!e) fail("Transform has no field " + base);
        ref = engine::FieldRef(v.*(e->member));
        // The closure refers to the live transform and to m_transform, so it has to be called
        // while the object and the runner still exist.
        commit = [&t, &v, set = e->set] { set(t, v); };
    } else {
        engine::Component& c = component(o, className);
        auto f = engine::findField(c, base);
        if (!f.found) fail(std::string(c.typeName()) + " has no field " + base);
        ref = f.field;
    }
    if (part.empty()) return {ref, commit};

    // One part of a vector: x, y, z, w.
    using K = engine::FieldRef::Kind;
    // An unknown letter gives -1 and a field that is not a vector gives size 0, so the check below
    // refuses both. It also refuses `position.w`, which is index 3 against a size of 3.
    int index = part == "x" ? 0 : part == "y" ? 1 : part == "z" ? 2 : part == "w" ? 3 : -1;
    int size = ref.kind == K::Vec2 ? 2 : ref.kind == K::Vec3 ? 3 : ref.kind == K::Vec4 ? 4 : 0;
    if (index < 0 || index >= size) fail(className + "." + base + " has no part " + part);
    // The vector's parts are addressed as consecutive floats. The commit is still the one for the
    // whole vector, so changing position.y writes x and z back as they were read.
    return {engine::FieldRef(static_cast<float*>(ref.ptr)[index]), commit};
}

void ScriptRunner::frame() {
    // After a quit request no frame is stepped, so the remaining turns of a `frames` loop do
    // nothing.
    if (m_session.engine().quitRequested()) return;
    if (m_autopilot) m_autopilot->drive();
    m_session.engine().step(dt());
}

int ScriptRunner::run(std::string_view text) {
    std::vector<ScriptLine> lines;
    std::vector<Action> actions;
    try {
        lines = parseScript(text);
        // Read the whole script first, so a malformed line fails before anything runs.
        for (auto& l : lines) {
            m_line = l.number;
            actions.push_back(parseCommand(l));
        }
        // Each line produced exactly one action, so both vectors share an index.
        for (size_t i = 0; i < lines.size(); ++i) {
            m_line = lines[i].number;
            actions[i]();
            // The game quit (the title's back key): the run ends here, as the game would.
            if (engine().quitRequested()) {
                // Quitting counts as success: the lines that follow, expectations included, are
                // skipped and the status is 0.
                engine().prefs().flush();
                std::cout << m_file << ":" << m_line << ": the game quit at frame "
                          << engine::Time::frameCount() << "\n";
                return 0;
            }
        }
    } catch (const ScriptError& e) {
        // The number comes from the exception because quoting errors are thrown by parseScript
        // before m_line is set.
        m_err << m_file << ":" << e.line << ": " << e.what() << "\n";
        return 2;
    } catch (const ExpectationFailed& e) {
        m_err << m_file << ":" << m_line << ": " << e.message << "\n";
        return 1;
    }
    return 0;
}

namespace {

// For an unknown name ok becomes false and the returned phase is only a filler, so callers must
// test ok first.
engine::TouchPhase phaseFromName(const std::string& s, bool& ok) {
    ok = true;
    if (s == "began") return engine::TouchPhase::Began;
    if (s == "moved") return engine::TouchPhase::Moved;
    if (s == "stationary") return engine::TouchPhase::Stationary;
    if (s == "ended") return engine::TouchPhase::Ended;
    if (s == "canceled") return engine::TouchPhase::Canceled;
    ok = false;
    return engine::TouchPhase::Began;
}

// Where the main camera sees an object: the middle of its mesh when it has one.
engine::Vec3 visibleCentre(Object& o) {
    // Mesh bounds are in the object's own space, so their middle still has to go through its
    // transform: bounds from (0, 0, 0) to (2, 4, 2) give (1, 2, 1) before that step.
    if (auto* mf = o.getComponent<engine::MeshFilter>(); mf && mf->mesh) {
        engine::Vec3 mid = (mf->mesh->boundsMin() + mf->mesh->boundsMax()) * 0.5f;
        return o.transform().transformPoint(mid);
    }
    return o.transform().position();
}

} // namespace

// Maps the words of one line to an action. Whatever can be judged from the words alone, such as
// argument counts, ranges and key names, is checked here, so it fails before the game has moved.
// What depends on the scene's objects is left to the returned action.
ScriptRunner::Action ScriptRunner::parseCommand(const ScriptLine& line) {
    const auto& w = line.words;
    // There is always a first word, because parseScript drops lines without any.
    const std::string& cmd = w[0];
    // The helpers below borrow `line` and end with this call, so the actions capture copies of the
    // values they need.
    auto need = [&](size_t n, const char* usage) {
        if (w.size() != n) fail(std::string("usage: ") + usage);
    };
    auto number = [&](const std::string& s) {
        auto v = parseNumber(s);
        if (!v) fail("malformed number \"" + s + "\"");
        return *v;
    };
    auto integer = [&](const std::string& s) {
        auto v = parseInt(s);
        if (!v) fail("malformed integer \"" + s + "\"");
        return *v;
    };
    // A number the command can use: the range is part of the command's meaning (a wait that
    // never ends, a time scale the physics cannot step), so a value outside it is malformed.
    auto ranged = [&](const std::string& s, const NumberRange& range, const char* what) {
        double v = number(s);
        if (!range.contains(v))
            fail(std::string(what) + " " + s + ": expected " + range.describe());
        return v;
    };
    auto coordinate = [&](size_t i) {
        return static_cast<float>(ranged(w[i], kCoordinate, "coordinate"));
    };
    auto point = [&](size_t i) { return engine::Vec2(coordinate(i), coordinate(i + 1)); };

    // --- Running frames ---
    if (cmd == "frames") {
        need(2, "frames N");
        int n = integer(w[1]);
        if (n < 0) fail("frames needs a count of 0 or more");
        return [this, n] {
            for (int i = 0; i < n; ++i)
                frame();
        };
    }
    if (cmd == "seconds") {
        need(2, "seconds S");
        double s = ranged(w[1], kScriptWait, "seconds");
        return [this, s] {
            // Rounds up to whole frames: with a dt of 0.02, `seconds 0.05` steps at 0, 0.02 and
            // 0.04, three frames in all.
            for (double t = 0; t + kEpsilon < s; t += dt())
                frame();
        };
    }
    if (cmd == "until") {
        // One past the condition's last word. In `until X within 5` it drops from 4 to 2, leaving
        // `until X`.
        size_t end = w.size();
        double within = 30;
        if (w.size() >= 4 && w[w.size() - 2] == "within") {
            within = ranged(w.back(), kScriptWait, "within");
            end = w.size() - 2;
        }
        if (end < 2) fail("usage: until CONDITION [within S]");
        std::vector<std::string> cond(w.begin(), w.begin() + static_cast<std::ptrdiff_t>(end));
        // cond still has the command word at index 0, so the condition starts at 1, as it does for
        // `expect`.
        Check check = parseCondition(cond, 1);
        return [this, check, within] {
            // The check comes before the step, so a condition that already holds takes no frame,
            // and one last check is made when the time is up. A quit has to end the wait as a
            // failure, because frame() no longer advances the game then.
            for (double t = 0;; t += dt()) {
                Outcome o = check();
                if (o.holds) return;
                if (t + kEpsilon >= within || engine().quitRequested())
                    throw ExpectationFailed{"until: expected " + o.expected + " within " +
                                            fmt::format("{}", within) + " s, got " + o.actual};
                frame();
            }
        };
    }

    // --- Input ---
    auto& input = engine().input();
    if (cmd == "click") {
        need(2, "click OBJECT");
        std::string name = w[1];
        return [this, name, &input] {
            Object& o = object(name);
            // A button's click is queued with the interface system; any other object gets a mouse
            // click at the point where the main camera sees it.
            if (auto* b = o.getComponent<engine::Button>()) {
                if (auto* ui = engine().system<engine::UISystem>()) ui->queueClick(*b);
                return;
            }
            engine::Camera* cam = engine::Camera::main();
            if (!cam) fail("no main camera to click \"" + name + "\" through");
            engine::Vec3 p = cam->worldToScreenPoint(visibleCentre(o));
            // The pointer moves first so that the press lands on the object. Press and release are
            // both sent before another frame is stepped.
            input.mouseMove(engine::Vec2(p));
            input.mouseButton(0, true);
            input.mouseButton(0, false);
        };
    }
    if (cmd == "tap") {
        need(3, "tap X Y");
        engine::Vec2 p = point(1);
        return [this, p, &input] {
            // Every tap takes a new id, counting up from 1000, so two taps before the same frame
            // are separate fingers. A script's `touch` ids should stay below that range.
            int id = m_nextFinger++;
            input.touch(id, engine::TouchPhase::Began, p);
            input.touch(id, engine::TouchPhase::Ended, p);
        };
    }
    if (cmd == "touch") {
        need(5, "touch PHASE ID X Y");
        bool ok;
        auto phase = phaseFromName(w[1], ok);
        if (!ok)
            fail("unknown touch phase \"" + w[1] +
                 "\" (began, moved, stationary, ended, canceled)");
        int id = integer(w[2]);
        engine::Vec2 p = point(3);
        return [phase, id, p, &input] { input.touch(id, phase, p); };
    }
    if (cmd == "mouse") {
        need(4, "mouse down|up|move X Y");
        engine::Vec2 p = point(2);
        const std::string what = w[1];
        if (what != "down" && what != "up" && what != "move") fail("usage: mouse down|up|move X Y");
        return [what, p, &input] {
            // All three forms move the pointer, so a press or release happens at the given point.
            input.mouseMove(p);
            if (what == "down")
                input.mouseButton(0, true);
            else if (what == "up")
                input.mouseButton(0, false);
        };
    }
    if (cmd == "key") {
        need(3, "key down|up NAME");
        if (w[1] != "down" && w[1] != "up") fail("usage: key down|up NAME");
        auto key = engine::keyFromName(w[2]);
        if (!key) fail("unknown key \"" + w[2] + "\"");
        bool down = w[1] == "down";
        engine::Key k = *key;
        return [k, down, &input] { input.key(k, down); };
    }

    // --- Changing the world ---
    if (cmd == "prefs") {
        if (w.size() == 4 && w[1] == "set") {
            std::string key = w[2];
            int v = integer(w[3]);
            return [this, key, v] { engine().prefs().setInt(key, v); };
        }
        if (w.size() == 3 && w[1] == "delete") {
            std::string key = w[2];
            return [this, key] { engine().prefs().deleteKey(key); };
        }
        fail("usage: prefs set KEY VALUE | prefs delete KEY");
    }
    if (cmd == "load") {
        need(2, "load SCENE");
        std::string scene = w[1];
        // Resolved here only to reject an unknown scene before anything runs; the action resolves
        // the name again to get the index it loads.
        if (resolveScene(engine(), scene) < 0) fail("no scene \"" + scene + "\" in the build list");
        return [this, scene] { engine().requestLoad(resolveScene(engine(), scene)); };
    }
    if (cmd == "move") {
        // Four words with `to` in third place select the object form; the coordinate form needs
        // five, so the two cannot be confused.
        if (w.size() == 4 && w[2] == "to") {
            std::string name = w[1], other = w[3];
            return [this, name, other] {
                Object& o = object(name);
                placeObject(o, object(other).transform().position());
            };
        }
        need(5, "move OBJECT X Y Z | move OBJECT to OTHER");
        std::string name = w[1];
        engine::Vec3 p(coordinate(2), coordinate(3), coordinate(4));
        return [this, name, p] { placeObject(object(name), p); };
    }
    if (cmd == "set") {
        need(4, "set OBJECT COMPONENT.FIELD VALUE");
        std::string name = w[1], path = w[2], value = w[3];
        // Only the first dot splits here: `Transform.position.y` gives the component Transform and
        // the field `position.y`, which field() splits again.
        auto dot = path.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == path.size())
            fail("expected COMPONENT.FIELD, got \"" + path + "\"");
        std::string comp = path.substr(0, dot), fieldName = path.substr(dot + 1);
        return [this, name, comp, fieldName, value] {
            auto f = field(object(name), comp, fieldName);
            // A value that is refused throws before commit, so a failed `set` leaves a Transform
            // as it was.
            if (auto err = setField(f.ref, value)) fail(comp + "." + fieldName + ": " + *err);
            f.commit();
        };
    }
    if (cmd == "autopilot") {
        if (w.size() != 2 || (w[1] != "on" && w[1] != "off")) fail("usage: autopilot on|off");
        const bool on = w[1] == "on";
        return [this, on] {
            // Turning the autopilot on while it is already on keeps the running one and whatever
            // state it holds.
            if (!on)
                m_autopilot.reset(); // lets go of the controls
            else if (!m_autopilot)
                m_autopilot = std::make_unique<autopilot::Autopilot>(engine());
        };
    }
    if (cmd == "timescale") {
        need(2, "timescale VALUE");
        double v = ranged(w[1], kTimeScale, "timescale");
        return [v] { engine::Time::setTimeScale(static_cast<float>(v)); };
    }

    // --- Expectations ---
    if (cmd == "expect") {
        if (w.size() < 2) fail("usage: expect CONDITION");
        // The condition is parsed now but evaluated once when the line is played, without stepping
        // a frame; `until` is the form that waits.
        Check check = parseCondition(w, 1);
        return [check] {
            Outcome o = check();
            if (!o.holds) throw ExpectationFailed{"expected " + o.expected + ", got " + o.actual};
        };
    }
    if (cmd == "print") {
        need(2, "print OBJECT");
        std::string name = w[1];
        return [this, name] { printObject(object(name), std::cout); };
    }
    if (cmd == "layout") {
        need(1, "layout");
        return [] { printLayout(engine::Screen::width(), engine::Screen::height(), std::cout); };
    }

    // fail never returns, which is why no action is needed here. A new command has to be handled
    // above this line.
    fail("unknown command \"" + cmd + "\"");
}

} // namespace app

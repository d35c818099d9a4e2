// The conditions of `expect` and `until`.

#include <app/headless/FieldValues.h>
#include <app/headless/ScriptRunner.h>
#include <engine/anim/Animation.h>
#include <engine/audio/AudioListener.h>
#include <engine/audio/AudioSource.h>
#include <engine/ui/Button.h>
#include <engine/ui/Graphic.h>
#include <packages/adsdk/Network.h>

#include <fmt/ranges.h>

namespace app {

using engine::Object;

namespace {

// The text goes in as it is, with no escaping: a quote inside it appears unescaped in the report.
std::string inQuotes(const std::string& s) {
    return "\"" + s + "\"";
}
// Spells a bool the way `flag` in parseCondition reads it, so a report can be compared with the
// script word for word.
std::string boolText(bool b) {
    return b ? "true" : "false";
}

} // namespace

// Works in two steps. The words from `first` on are checked now, so a malformed condition fails
// before anything is tested; the returned check looks its objects up by name on each call, so they
// need not exist yet and may change between calls. An Outcome holds whether the condition is met,
// the condition as text, and what was found instead. Most checks capture `this`, so the runner
// must outlive them.
ScriptRunner::Check ScriptRunner::parseCondition(const std::vector<std::string>& all,
                                                 size_t first) {
    std::vector<std::string> w(all.begin() + static_cast<std::ptrdiff_t>(first), all.end());
    if (w.empty()) fail("missing condition");
    // Refers into the local `w`, which is gone when a check runs; the checks that need it capture
    // it by copy, which copies the string itself.
    const std::string& what = w[0];
    // `n` counts the condition's own name too: `prefs KEY VALUE` is 3. A word too many fails just
    // as a missing one does.
    auto need = [&](size_t n, const char* usage) {
        if (w.size() != n) fail(std::string("usage: ") + usage);
    };
    auto flag = [&](const std::string& s) {
        if (s == "true") return true;
        if (s == "false") return false;
        fail("expected true or false, got \"" + s + "\"");
    };
    // The dereference after the test relies on `fail` not returning.
    auto number = [&](const std::string& s) {
        auto v = parseNumber(s);
        if (!v) fail("malformed number \"" + s + "\"");
        return *v;
    };
    // An absolute tolerance, since a decimal from the script seldom equals a stored float exactly:
    // 0.3 held as a float and widened to double is off by about 1e-8.
    auto close = [](double a, double b) { return std::abs(a - b) <= 1e-4; };

    if (what == "prefs") {
        need(3, "prefs KEY VALUE|missing");
        std::string key = w[1];
        std::optional<int> value;
        // An empty `value` means the key must be absent, which is not the same as a key holding 0.
        if (w[2] != "missing") {
            value = parseInt(w[2]);
            if (!value) fail("malformed integer \"" + w[2] + "\"");
        }
        return [this, key, value] {
            auto& p = engine().prefs();
            // Asks hasKey first, so that an absent key reads "missing" and not as some number.
            // Both sides are then compared as text, each integer written by to_string.
            std::string actual = p.hasKey(key) ? std::to_string(p.getInt(key)) : "missing";
            std::string expected = value ? std::to_string(*value) : "missing";
            return Outcome{actual == expected, "prefs " + key + " " + expected, actual};
        };
    }
    if (what == "text") {
        need(3, "text OBJECT \"TEXT\"");
        std::string name = w[1], text = w[2];
        return [this, name, text] {
            Object& o = object(name);
            auto* t = o.getComponent<engine::Text>();
            // An object without a text is a mistake in the script and fails it, instead of
            // counting as a condition not met.
            if (!t) fail("\"" + name + "\" has no text");
            // The match is exact, case and spaces included; the quotes make an empty text or a
            // trailing space visible in the report.
            return Outcome{t->text == text, "text " + inQuotes(text), inQuotes(t->text)};
        };
    }
    if (what == "active" || what == "exists" || what == "interactable") {
        need(3, "active|exists|interactable OBJECT true|false");
        std::string name = w[1];
        bool want = flag(w[2]);
        return [this, what, name, want] {
            bool actual = false;
            if (what == "exists") {
                // Only `exists` takes absence for an answer: findObject may give null, while
                // `object` returns a reference and has no way to say that nothing was found.
                actual = findObject(name) != nullptr;
            } else if (what == "active") {
                actual = object(name).activeInHierarchy();
            } else {
                auto* b = object(name).getComponent<engine::Button>();
                if (!b) fail("\"" + name + "\" has no button");
                // The button's own flag alone; whether its object is active does not enter into
                // it.
                actual = b->interactable;
            }
            return Outcome{actual == want, what + " " + name + " " + boolText(want),
                           boolText(actual)};
        };
    }
    if (what == "enabled") {
        need(4, "enabled OBJECT COMPONENT true|false");
        std::string name = w[1], comp = w[2];
        bool want = flag(w[3]);
        return [this, name, comp, want] {
            bool actual = component(object(name), comp).isEnabled();
            return Outcome{actual == want, "enabled " + name + " " + comp + " " + boolText(want),
                           boolText(actual)};
        };
    }
    if (what == "field") {
        // The operator is optional: with four words the comparison is equality, with five the
        // fourth word is the operator. The value is the last word either way.
        if (w.size() != 4 && w.size() != 5) fail("usage: field OBJECT COMPONENT.FIELD [OP] VALUE");
        std::string name = w[1], path = w[2];
        CompareOp op = CompareOp::Equal;
        if (w.size() == 5) {
            auto o = parseCompareOp(w[3]);
            if (!o) fail("unknown comparison \"" + w[3] + "\" (=, <, >, <=, >=)");
            op = *o;
        }
        std::string value = w.back();
        // Only equality works on text, so an ordering against a word is refused here and not left
        // to be false on every check. `w[3]` is the operator here, as `op` differs from Equal only
        // when there are five words.
        if (op != CompareOp::Equal && !parseNumber(value))
            fail("comparison " + w[3] + " needs a number, got \"" + value + "\"");
        // Splits at the first dot, so any later dot belongs to the field's name. Both halves must
        // have something in them: ".x" and "Body." are refused.
        auto dot = path.find('.');
        if (dot == std::string::npos || dot == 0 || dot + 1 == path.size())
            fail("expected COMPONENT.FIELD, got \"" + path + "\"");
        std::string comp = path.substr(0, dot), fieldName = path.substr(dot + 1);
        return [this, name, comp, fieldName, op, value] {
            // The reference is fetched anew on each check, because it points at the field itself
            // and the component may have been replaced since.
            auto f = field(object(name), comp, fieldName).ref;
            bool holds = compareField(f, op, value);
            return Outcome{holds,
                           "field " + name + " " + comp + "." + fieldName + " " + opText(op) + " " +
                               value,
                           engine::formatField(f)};
        };
    }
    if (what == "timescale" || what == "volume") {
        need(2, "timescale|volume VALUE");
        double v = number(w[1]);
        // `close` is a local of parseCondition, so the check carries its own copy.
        return [what, v, close] {
            double actual =
                what == "timescale" ? engine::Time::timeScale() : engine::AudioListener::volume();
            return Outcome{close(actual, v), what + " " + fmt::format("{}", v),
                           fmt::format("{}", actual)};
        };
    }
    if (what == "scene") {
        need(2, "scene SCENE");
        std::string scene = w[1];
        return [this, scene] {
            auto& s = engine().activeScene();
            // A scene goes by its name or its build index. The index is compared as text, so "2"
            // matches index 2 but "02" does not.
            bool holds = scene == s.name() || scene == std::to_string(s.buildIndex());
            return Outcome{holds, "scene " + scene,
                           fmt::format("{} ({})", s.name(), s.buildIndex())};
        };
    }
    if (what == "playing") {
        need(3, "playing OBJECT true|false");
        std::string name = w[1];
        bool want = flag(w[2]);
        return [this, name, want] {
            auto* a = object(name).getComponent<engine::AudioSource>();
            if (!a) fail("\"" + name + "\" has no audio source");
            bool actual = a->isPlaying();
            return Outcome{actual == want, "playing " + name + " " + boolText(want),
                           boolText(actual)};
        };
    }
    if (what == "animation") {
        need(3, "animation OBJECT CLIP");
        std::string name = w[1], clip = w[2];
        return [this, name, clip] {
            auto* a = object(name).getComponent<engine::Animation>();
            // A missing clip fails the script, so a misspelt name is not taken for a clip that
            // merely is not playing now.
            if (!a) fail("\"" + name + "\" has no animation");
            if (!a->clip(clip))
                fail("the animation of \"" + name + "\" has no clip " + inQuotes(clip));
            auto playing = a->playingClips();
            std::string actual =
                playing.empty() ? "none" : fmt::format("{}", fmt::join(playing, ","));
            // Other clips may play at the same time: with walk and wave both playing, a condition
            // on either is met. The joined list serves only the report.
            return Outcome{a->isPlaying(clip), "animation " + name + " " + clip, actual};
        };
    }
    if (what == "log" || what == "nolog") {
        need(2, "log|nolog \"TEXT\"");
        std::string text = w[1];
        bool want = what == "log";
        return [this, text, want, what] {
            int n = engine().log().count(text);
            // One count answers both conditions: with 3 matching lines `log` is met and `nolog` is
            // not, with 0 the other way round.
            return Outcome{(n > 0) == want, what + " " + inQuotes(text),
                           fmt::format("{} matching line(s)", n)};
        };
    }
    if (what == "logcount") {
        need(3, "logcount \"TEXT\" N");
        std::string text = w[1];
        auto n = parseInt(w[2]);
        // Zero is allowed and asks the same as `nolog`. The empty case is tested first, so `*n` is
        // read only when there is a number.
        if (!n || *n < 0) fail("malformed count \"" + w[2] + "\"");
        int want = *n;
        return [this, text, want] {
            int actual = engine().log().count(text);
            // The count must match exactly; more lines than asked for do not meet the condition.
            return Outcome{actual == want, fmt::format("logcount \"{}\" {}", text, want),
                           std::to_string(actual)};
        };
    }
    if (what == "banner") {
        need(2, "banner shown|hidden|none");
        std::string want = w[1];
        // Checked while parsing, since a misspelt state would never equal any of the names below.
        if (want != "shown" && want != "hidden" && want != "none")
            fail("usage: banner shown|hidden|none");
        return [want] {
            // Indexed by the number of the banner state, so the order must follow that enum (0
            // none, 1 shown, 2 hidden), and a state added there needs a name here.
            const char* names[] = {"none", "shown", "hidden"};
            std::string actual = names[static_cast<int>(adsdk::network().gameBannerState())];
            return Outcome{actual == want, "banner " + want, actual};
        };
    }
    if (what == "interstitials") {
        need(2, "interstitials N");
        auto n = parseInt(w[1]);
        if (!n || *n < 0) fail("malformed count \"" + w[1] + "\"");
        int want = *n;
        return [want] {
            // Compared for equality, not as a minimum: `interstitials 1` is no longer met once a
            // second one has been shown.
            int actual = adsdk::network().interstitialsShown();
            return Outcome{actual == want, fmt::format("interstitials {}", want),
                           std::to_string(actual)};
        };
    }
    // Reached only when no name matched, as each branch above returns or fails. A new condition
    // must do the same, and its branch must come before this line.
    fail("unknown condition \"" + what + "\"");
}

} // namespace app

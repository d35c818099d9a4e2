// What the page may call in the game: the browser's back action, and a look at the game for
// the page's tests (the running scene, a component field as scenario scripts read it, where an
// interface element is on the screen, the presses seen).

#include "WebMain.h"

#include <engine/core/Core.h>
#include <engine/ui/UIRect.h>

#include <SDL.h>
#include <emscripten.h>

#include <string>

namespace {

// The game's answer to the page, kept until the next call.
std::string g_answer;

void pushKey(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    SDL_PushEvent(&e);
}

// The object of that name as scripts find it: the first active one, else the first (a
// template the player's bus was copied from, for one, shares its name).
engine::Object* find(engine::Engine& engine, const char* name) {
    engine::Object* first = nullptr;
    for (engine::Object* o : engine.objectsNamed(name)) {
        if (o->activeInHierarchy()) return o;
        if (!first) first = o;
    }
    return first;
}

} // namespace

extern "C" {

// The browser's back action is the device's back key: a press and a release of Escape.
EMSCRIPTEN_KEEPALIVE void busline_back() {
    if (!web::game()) return;
    pushKey(SDL_KEYDOWN);
    pushKey(SDL_KEYUP);
}

// The running scene's name; empty when no game runs.
EMSCRIPTEN_KEEPALIVE const char* busline_scene() {
    auto* game = web::game();
    g_answer = game ? game->engine().activeScene().name() : "";
    return g_answer.c_str();
}

// A field of a component of an object, written as scripts write values ("42.5", "true");
// empty when there is no such object, component or field.
EMSCRIPTEN_KEEPALIVE const char* busline_field(const char* object, const char* component,
                                               const char* field) {
    g_answer.clear();
    auto* game = web::game();
    if (!game) return g_answer.c_str();
    engine::Object* o = find(game->engine(), object);
    engine::Component* c = o ? o->getComponent(component) : nullptr;
    if (!c) return g_answer.c_str();
    if (auto found = engine::findField(*c, field); found.found)
        g_answer = engine::formatField(found.field);
    return g_answer.c_str();
}

// Where the first active interface element of that name is on the screen, in drawable pixels
// from the top left: "x y width height"; empty when there is none.
EMSCRIPTEN_KEEPALIVE const char* busline_rect(const char* object) {
    g_answer.clear();
    auto* game = web::game();
    if (!game) return g_answer.c_str();
    for (engine::Object* o : game->engine().objectsNamed(object)) {
        auto* rect = o->getComponent<engine::UIRect>();
        if (!rect || !o->activeInHierarchy()) continue;
        const engine::Rect r = rect->screenRect();
        g_answer = std::to_string(r.x) + " " + std::to_string(r.y) + " " + std::to_string(r.width) +
                   " " + std::to_string(r.height);
        break;
    }
    return g_answer.c_str();
}

// The game's clock: "FRAMES TIME TIMESCALE" (frames drawn, game seconds, the time scale).
EMSCRIPTEN_KEEPALIVE const char* busline_time() {
    g_answer.clear();
    if (auto* game = web::game()) {
        const auto& t = game->engine().time();
        g_answer = std::to_string(t.frameCount) + " " + std::to_string(t.time) + " " +
                   std::to_string(t.timeScale);
    }
    return g_answer.c_str();
}

EMSCRIPTEN_KEEPALIVE int busline_presses() {
    return web::pressesSeen();
}

} // extern "C"

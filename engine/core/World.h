#pragma once
// The game's calls on the objects and scenes of the running engine.

#include <engine/core/Engine.h>

namespace engine {

// Lookups see active objects only, in creation order.
inline Object* find(std::string_view name) {
    return Engine::current().find(name);
}
inline Object* findWithTag(std::string_view tag) {
    return Engine::current().findWithTag(tag);
}
inline std::vector<Object*> findGameObjectsWithTag(std::string_view tag) {
    return Engine::current().findAllWithTag(tag);
}
template <class T>
T* findObjectOfType() {
    return Engine::current().findObjectOfType<T>();
}
template <class T>
std::vector<T*> findObjectsOfType() {
    return Engine::current().findObjectsOfType<T>();
}

inline Object& createObject(std::string name) {
    return Engine::current().createObject(name);
}
inline Object& instantiate(const Object& original) {
    return Engine::current().instantiate(original);
}
inline Object& instantiate(const Object& original, const Vec3& position, const Quat& rotation) {
    return Engine::current().instantiate(original, position, rotation);
}
// Removal at the end of the frame; until then the object goes on as before.
inline void destroy(Object& obj) {
    Engine::current().destroy(obj);
}
inline void destroy(Component& c) {
    Engine::current().destroy(c);
}
inline void destroyImmediate(Object& obj) {
    Engine::current().destroyImmediate(obj);
}
inline void destroyImmediate(Component& c) {
    Engine::current().destroyImmediate(c);
}
inline void dontDestroyOnLoad(Object& obj) {
    Engine::current().dontDestroyOnLoad(obj);
}

struct SceneManager {
    // Single-scene loads, at the end of the frame; the last request of the frame wins.
    static void loadScene(int buildIndex) { Engine::current().requestLoad(buildIndex); }
    static void loadScene(std::string_view name) { Engine::current().requestLoad(name); }
    static std::shared_ptr<AsyncOperation> loadSceneAsync(int buildIndex) {
        return Engine::current().requestLoadAsync(buildIndex);
    }
    static Scene& activeScene() { return Engine::current().activeScene(); }
    static int sceneCountInBuildSettings() { return Engine::current().sceneCount(); }
};

struct Application {
    static void quit() { Engine::current().quit(); }
};

} // namespace engine

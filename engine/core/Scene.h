#pragma once
// A loaded scene: the objects it owns, in creation order.

#include <engine/core/Object.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Engine;

class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    int buildIndex() const { return m_buildIndex; }
    const std::string& name() const { return m_name; }
    // The scene of the objects that survive scene loads.
    bool persistent() const { return m_persistent; }

    // A new root object (or child of `parent`) in this scene.
    Object& createObject(std::string name, Object* parent = nullptr);

    // Objects of this scene in creation order, including inactive ones (while the scene is being
    // unloaded, only those not reached yet by the unload).
    const std::vector<std::unique_ptr<Object>>& objects() const { return m_objects; }
    std::vector<Object*> rootObjects() const;
    Engine& engine() const { return *m_engine; }

private:
    friend class Engine;
    Scene(Engine& engine, int buildIndex, std::string name, bool persistent);

    Engine* m_engine;
    int m_buildIndex;
    std::string m_name;
    bool m_persistent;
    bool m_unloading = false;
    std::vector<std::unique_ptr<Object>> m_objects;
};

using SceneBuilder = std::function<void(Scene&)>;

// A scene load started with loadSceneAsync: its progress runs from 0 to 1 over several frames,
// and the scene activates itself at the end of the frame after it reached 1.
class AsyncOperation {
public:
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    int buildIndex() const { return m_buildIndex; }

private:
    friend class Engine;
    int m_buildIndex = 0;
    float m_progress = 0;
    bool m_done = false;
    bool m_cancelled = false;
};

} // namespace engine

#pragma once
// Meshes on the GPU, uploaded once and again only when their version changes. Entries of
// meshes that no longer exist are dropped by `collect()`.

#include <engine/render/Mesh.h>

#include <epoxy/gl.h>

#include <unordered_map>

namespace app::window {

struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    // A sphere round the vertices, in the mesh's own space (for culling).
    engine::Vec3 centre{0};
    float radius = 0;
};

// The vertex layout every scene shader reads: position, normal, uv, colour.
enum VertexAttribute : GLuint { kPosition = 0, kNormal = 1, kUV = 2, kColor = 3 };
inline constexpr int kFloatsPerVertex = 12;
// Points the bound vertex array's attributes into the bound buffer, laid out as above.
void setVertexLayout();

class MeshCache {
public:
    MeshCache() = default;
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;
    ~MeshCache();

    const GpuMesh& get(const engine::MeshPtr& mesh);
    // Frees the buffers of meshes that are gone.
    void collect();
    size_t size() const { return m_entries.size(); }
    // Uploads so far (tests and the benchmark check that caching works).
    size_t uploads() const { return m_uploads; }

private:
    struct Entry {
        std::weak_ptr<engine::Mesh> mesh;
        std::uint64_t version = 0;
        GpuMesh gpu;
    };
    void upload(const engine::Mesh& mesh, GpuMesh& gpu);

    std::unordered_map<const engine::Mesh*, Entry> m_entries;
    size_t m_uploads = 0;
};

} // namespace app::window

/*
 * Keeps a vertex array and two buffers for each mesh, keyed by the mesh's address. `get` compares
 * owner and version with what was last uploaded, and calls `upload` when either differs. Entries
 * hold weak pointers, so the cache keeps no mesh alive, and `collect` has to be called to free
 * what dead meshes leave behind. Freeing deletes GL objects, so the context must still be current
 * in `collect` and in the destructor.
 */
#include <app/window/MeshCache.h>

#include <vector>

namespace app::window {

namespace {

void release(GpuMesh& g) {
    if (g.ibo) glDeleteBuffers(1, &g.ibo);
    if (g.vbo) glDeleteBuffers(1, &g.vbo);
    if (g.vao) glDeleteVertexArrays(1, &g.vao);
    g = GpuMesh{};
}

} // namespace

MeshCache::~MeshCache() {
    for (auto& [key, e] : m_entries)
        release(e.gpu);
}

const GpuMesh& MeshCache::get(const engine::MeshPtr& mesh) {
    // A mesh seen for the first time gets an empty entry, whose zero `vao` forces the upload
    // below. The reference returned stays good while other meshes are added, until `collect`
    // erases the entry.
    Entry& e = m_entries[mesh.get()];
    // A new mesh at the address of a freed one must not reuse the old buffers.
    const bool stale = e.mesh.owner_before(mesh) || mesh.owner_before(e.mesh);
    // The weak pointer keeps the old control block allocated, so the ownership test holds even
    // after the old mesh has died.
    if (!e.gpu.vao || stale || e.version != mesh->version) {
        upload(*mesh, e.gpu);
        e.mesh = mesh;
        e.version = mesh->version;
    }
    return e.gpu;
}

void MeshCache::collect() {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second.mesh.expired()) {
            release(it->second.gpu);
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

void MeshCache::upload(const engine::Mesh& m, GpuMesh& g) {
    ++m_uploads;
    const size_t n = m.vertices.size();
    std::vector<float> data(n * kFloatsPerVertex);
    // Meshes made without normals still get lit sensibly.
    std::vector<engine::Vec3> normals = m.normals;
    // The mesh is const, so normals are worked out on a copy.
    if (normals.size() != n) {
        engine::Mesh copy;
        copy.vertices = m.vertices;
        copy.triangles = m.triangles;
        copy.recalculateNormals();
        normals = std::move(copy.normals);
    }
    for (size_t i = 0; i < n; ++i) {
        float* v = &data[i * kFloatsPerVertex];
        const engine::Vec3& p = m.vertices[i];
        const engine::Vec3& nn = normals[i];
        // Short uv or colour arrays are filled up with (0, 0) and white.
        const engine::Vec2 uv = i < m.uv.size() ? m.uv[i] : engine::Vec2(0);
        const engine::Vec4 c = i < m.colors.size() ? m.colors[i] : engine::Vec4(1);
        const float values[kFloatsPerVertex] = {p.x,  p.y,  p.z, nn.x, nn.y, nn.z,
                                                uv.x, uv.y, c.r, c.g,  c.b,  c.a};
        std::copy(std::begin(values), std::end(values), v);
    }
    // Triangles pointing past the vertices are left out rather than read out of bounds.
    std::vector<std::uint32_t> indices;
    indices.reserve(m.triangles.size());
    // The bound also drops one or two leftover indices: 7 indices give two triangles.
    for (size_t t = 0; t + 2 < m.triangles.size(); t += 3)
        if (m.triangles[t] < n && m.triangles[t + 1] < n && m.triangles[t + 2] < n)
            indices.insert(indices.end(), {m.triangles[t], m.triangles[t + 1], m.triangles[t + 2]});

    // Names are made once; a later version refills the same buffers.
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(),
                 GL_STATIC_DRAW);
    // The vertex array records this binding, so it must be made while the array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    setVertexLayout();
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(indices.size());
    const engine::Vec3 low = m.boundsMin(), high = m.boundsMax();
    g.centre = (low + high) * 0.5f;
    // Half the diagonal of the bounding box: a box of 2 by 2 by 1 has a diagonal of 3 and a radius
    // of 1.5.
    g.radius = glm::length(high - low) * 0.5f;
}

void setVertexLayout() {
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    auto attribute = [&](GLuint index, GLint size, int offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset * sizeof(float)));
    };
    attribute(kPosition, 3, 0);
    attribute(kNormal, 3, 3);
    attribute(kUV, 2, 6);
    attribute(kColor, 4, 8);
}

} // namespace app::window

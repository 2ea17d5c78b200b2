#pragma once
// Mesh data for the render stand-in: vertices, triangles, normals and bounds, and the mesh
// filter that holds a shared mesh (a template's) and optionally a mesh of its own. Nothing is
// drawn; tools that edit meshes read and write the data.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"

namespace platform {

class Mesh {
public:
    Mesh() = default;
    Mesh(const Mesh&) = default;  // a new instance with the same data
    Mesh& operator=(const Mesh&) = default;

    std::string name;

    const std::vector<Vector3>& vertices() const noexcept { return vertices_; }
    void set_vertices(std::vector<Vector3> v) { vertices_ = std::move(v); }
    // Index triples into the vertices; a triple naming a missing vertex is left out of the
    // normals.
    const std::vector<int32_t>& triangles() const noexcept { return triangles_; }
    void set_triangles(std::vector<int32_t> t) { triangles_ = std::move(t); }
    const std::vector<Vector3>& normals() const noexcept { return normals_; }
    const Bounds& bounds() const noexcept { return bounds_; }

    // The box around every vertex; the zero box without vertices.
    void RecalculateBounds();
    // Per vertex, the normalised sum of the normals of the triangles using it; zero for a vertex
    // in no triangle.
    void RecalculateNormals();

private:
    std::vector<Vector3> vertices_;
    std::vector<int32_t> triangles_;
    std::vector<Vector3> normals_;
    Bounds bounds_;
};

class MeshFilter : public Component {
public:
    MeshFilter() = default;
    // A copy shares the mesh and makes its own on first use.
    MeshFilter(const MeshFilter& o) : Component(o), sharedMesh(o.sharedMesh) {}

    Ref<Mesh> sharedMesh;
    // The filter's own mesh: made on first use as a copy of the shared one, which it replaces.
    Ref<Mesh> mesh();
    // Gives the filter this mesh as its own (and shared) mesh.
    void set_mesh(Ref<Mesh> m) {
        sharedMesh = std::move(m);
        own_ = true;
    }

private:
    bool own_ = false;
};

}  // namespace platform

/*
 * Derives bounds and normals from the vertex and triangle lists and gives a mesh filter its
 * private copy of a shared mesh. Setting vertices or triangles leaves the derived data as it was,
 * so call the two recalculations after an edit.
 */
#include "platform/render/Mesh.h"

namespace platform {

void Mesh::RecalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Starts from a zero-size box on the first vertex, not at the origin: x values 2 and 4 give a
    // box from 2 to 4, not from 0.
    Bounds b(vertices_.front(), Vector3::zero());
    for (const Vector3& v : vertices_) b.Encapsulate(v);
    bounds_ = b;
}

void Mesh::RecalculateNormals() {
    normals_.assign(vertices_.size(), Vector3::zero());
    const size_t count = vertices_.size();
    // An incomplete triple at the end is ignored: with 7 indices the loop runs for i = 0 and 3.
    for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const int32_t a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (a < 0 || b < 0 || c < 0 || static_cast<size_t>(a) >= count || static_cast<size_t>(b) >= count ||
            static_cast<size_t>(c) >= count)
            continue;
        // The cross product keeps its length, twice the triangle's area, so larger triangles weigh
        // more in the sum.
        const Vector3 face = Vector3::Cross(vertices_[static_cast<size_t>(b)] - vertices_[static_cast<size_t>(a)],
                                            vertices_[static_cast<size_t>(c)] - vertices_[static_cast<size_t>(a)]);
        for (int32_t index : {a, b, c}) normals_[static_cast<size_t>(index)] += face;
    }
    for (Vector3& n : normals_) n = Vector3::Normalize(n);
}

Ref<Mesh> MeshFilter::mesh() {
    if (!sharedMesh) sharedMesh = MakeRef<Mesh>();
    // The copy keeps edits made through this filter away from others holding the template. Later
    // calls return the same mesh.
    if (!own_) {
        sharedMesh = MakeRef<Mesh>(*sharedMesh);
        own_ = true;
    }
    return sharedMesh;
}

}  // namespace platform

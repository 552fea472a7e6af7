#include "section-mesh/gmsh_mesher.h"

#include <gmsh.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "sectionlib/mesh_geometry.h"

namespace section_mesh {
namespace {

constexpr int kTriangle3 = 2;  // gmsh's element type of the three-node triangle

// gmsh reports an error by throwing; the text of the last one is kept by its
// logger.
std::string last_gmsh_error() {
    std::string error;
    try {
        gmsh::logger::getLastError(error);
    } catch (...) {
    }
    return error.empty() ? "gmsh failed" : error;
}

template <class F>
auto guarded(const std::string& what, F&& f) {
    try {
        return f();
    } catch (const MeshingError&) {
        throw;
    } catch (...) {
        throw MeshingError(what + ": " + last_gmsh_error());
    }
}

void set_size_options(double size, const SizeField& field) {
    gmsh::option::setNumber("Mesh.MeshSizeFromPoints", 0);
    gmsh::option::setNumber("Mesh.MeshSizeFromCurvature", 0);
    gmsh::option::setNumber("Mesh.MeshSizeExtendFromBoundary", 0);
    gmsh::option::setNumber("Mesh.MeshSizeMin", field ? size : 0.0);
    gmsh::option::setNumber("Mesh.MeshSizeMax", field ? 1e22 : size);
    gmsh::option::setNumber("Mesh.Algorithm", 6);  // frontal-Delaunay: near-equilateral triangles
    gmsh::option::setNumber("Mesh.ElementOrder", 1);
    gmsh::option::setNumber("Mesh.RecombineAll", 0);
    if (field)
        gmsh::model::mesh::setSizeCallback(
            [field](int, int, double x, double y, double) { return field(x, y); });
    else
        gmsh::model::mesh::setSizeCallback([size](int, int, double, double, double) { return size; });
}

// The triangles of the current model, their nodes numbered in gmsh's order,
// nodes of no triangle left out, every triangle turned counter-clockwise.
RawMesh extract_triangles() {
    std::vector<std::size_t> node_tags;
    std::vector<double> coords, params;
    gmsh::model::mesh::getNodes(node_tags, coords, params, -1, -1, false, false);
    std::vector<std::size_t> element_tags, element_nodes;
    gmsh::model::mesh::getElementsByType(kTriangle3, element_tags, element_nodes);

    std::map<std::size_t, std::size_t> position;  // gmsh tag -> coordinate slot
    for (std::size_t i = 0; i < node_tags.size(); ++i) position[node_tags[i]] = i;
    std::map<std::size_t, int> index;  // gmsh tag -> our node index, in tag order
    for (std::size_t tag : element_nodes) index.emplace(tag, 0);
    RawMesh mesh;
    for (auto& [tag, i] : index) {
        i = static_cast<int>(mesh.nodes.size());
        const std::size_t slot = position.at(tag);
        mesh.nodes.push_back({coords[3 * slot], coords[3 * slot + 1]});
    }
    for (std::size_t e = 0; e + 2 < element_nodes.size(); e += 3) {
        sectionlib::Triangle t{index[element_nodes[e]], index[element_nodes[e + 1]], index[element_nodes[e + 2]]};
        if (sectionlib::signed_area(mesh.nodes[t[0]], mesh.nodes[t[1]], mesh.nodes[t[2]]) < 0) std::swap(t[1], t[2]);
        mesh.triangles.push_back(t);
    }
    return mesh;
}

// The metric as a list view of tensor triangles, the background mesh of the
// anisotropic mesher.
void set_metric_options(const MetricField& metric) {
    std::vector<double> data;
    data.reserve(metric.mesh.triangles.size() * 36);
    for (const sectionlib::Triangle& t : metric.mesh.triangles) {
        for (int k = 0; k < 3; ++k) data.push_back(metric.mesh.nodes[t[k]].y);
        for (int k = 0; k < 3; ++k) data.push_back(metric.mesh.nodes[t[k]].z);
        for (int k = 0; k < 3; ++k) data.push_back(0.0);
        for (int k = 0; k < 3; ++k) {
            const auto& m = metric.tensor[t[k]];
            data.insert(data.end(), {m[0], m[1], 0.0, m[1], m[2], 0.0, 0.0, 0.0, 1.0});
        }
    }
    const int view = gmsh::view::add("metric");
    gmsh::view::addListData(view, "TT", static_cast<int>(metric.mesh.triangles.size()), data);
    const int field = gmsh::model::mesh::field::add("PostView");
    gmsh::model::mesh::field::setNumber(field, "ViewTag", view);
    gmsh::model::mesh::field::setAsBackgroundMesh(field);
    gmsh::option::setNumber("Mesh.MeshSizeFromPoints", 0);
    gmsh::option::setNumber("Mesh.MeshSizeFromCurvature", 0);
    gmsh::option::setNumber("Mesh.MeshSizeExtendFromBoundary", 0);
    gmsh::option::setNumber("Mesh.MeshSizeMin", 0.0);
    gmsh::option::setNumber("Mesh.MeshSizeMax", 1e22);
    gmsh::option::setNumber("Mesh.Algorithm", 7);  // the anisotropic mesher
    gmsh::model::mesh::removeSizeCallback();
}

int add_point(const Point& p) { return gmsh::model::geo::addPoint(p.y, p.z, 0.0); }

void build_outline(const Outline& outline) {
    const std::size_t n = outline.edges.size();
    std::vector<int> corner(n);
    for (std::size_t i = 0; i < n; ++i) corner[i] = add_point(outline.edges[i].from);
    std::vector<int> curves;
    for (std::size_t i = 0; i < n; ++i) {
        const OutlineEdge& e = outline.edges[i];
        const int a = corner[i], b = corner[(i + 1) % n];
        switch (e.kind) {
            case OutlineEdge::Kind::line: curves.push_back(gmsh::model::geo::addLine(a, b)); break;
            case OutlineEdge::Kind::circle_arc:
                curves.push_back(gmsh::model::geo::addCircleArc(a, add_point(e.centre), b));
                break;
            case OutlineEdge::Kind::ellipse_arc:
                curves.push_back(gmsh::model::geo::addEllipseArc(a, add_point(e.centre), add_point(e.major), b));
                break;
        }
    }
    const int loop = gmsh::model::geo::addCurveLoop(curves);
    gmsh::model::geo::addPlaneSurface({loop});
    gmsh::model::geo::synchronize();
}

}  // namespace

GmshSession::GmshSession() {
    guarded("starting gmsh", [] {
        gmsh::initialize(0, nullptr, false);
        gmsh::option::setNumber("General.Terminal", 0);
        gmsh::option::setNumber("General.Verbosity", 1);
        return 0;
    });
}

GmshSession::~GmshSession() {
    try {
        gmsh::finalize();
    } catch (...) {
    }
}

RawMesh GmshSession::mesh_outline(const Outline& outline, double size, const SizeField& field) {
    return guarded("meshing the outline", [&] {
        gmsh::clear();
        gmsh::model::add("section");
        build_outline(outline);
        set_size_options(size, field);
        gmsh::model::mesh::generate(2);
        return extract_triangles();
    });
}

RawMesh GmshSession::mesh_outline(const Outline& outline, const MetricField& metric) {
    return guarded("meshing the outline", [&] {
        gmsh::clear();
        gmsh::model::add("section");
        build_outline(outline);
        set_metric_options(metric);
        gmsh::model::mesh::generate(2);
        return extract_triangles();
    });
}

RawMesh GmshSession::mesh_geo_file(const std::string& path, double size, const SizeField& field) {
    return guarded(path, [&] {
        gmsh::clear();
        gmsh::open(path);
        set_size_options(size, field);
        gmsh::model::mesh::generate(2);
        return extract_triangles();
    });
}

RawMesh GmshSession::read_mesh_file(const std::string& path) {
    return guarded(path, [&] {
        gmsh::clear();
        gmsh::open(path);
        std::vector<int> types;
        gmsh::model::mesh::getElementTypes(types, 2);
        for (int type : types)
            if (type != kTriangle3) {
                std::string name;
                int dim = 0, order = 0, nodes = 0, primary = 0;
                std::vector<double> local;
                gmsh::model::mesh::getElementProperties(type, name, dim, order, nodes, local, primary);
                throw MeshingError(path + ": holds surface elements of another kind (" + name +
                                   "); only three-node triangles can be used");
            }
        return extract_triangles();
    });
}

std::vector<double> GmshSession::geo_bounding_box(const std::string& path) {
    return guarded(path, [&] {
        gmsh::clear();
        gmsh::open(path);
        double x0, y0, z0, x1, y1, z1;
        gmsh::model::getBoundingBox(-1, -1, x0, y0, z0, x1, y1, z1);
        return std::vector<double>{x0, y0, x1, y1};
    });
}

}  // namespace section_mesh

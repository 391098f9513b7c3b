// Binary STL of a solid: an 80-byte header, the facet count, and for each
// facet its unit normal, three corners (little-endian 32-bit floats) and a
// zero attribute word.
#include "printers/export.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace tazu
{

namespace
{

void put_u32(std::string& out, std::uint32_t v)
{
    for (int i = 0; i < 4; i++)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void put_float(std::string& out, double v)
{
    float f = static_cast<float>(v);
    std::uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    put_u32(out, bits);
}

void put_point(std::string& out, const SolidPoint& p)
{
    put_float(out, p.x);
    put_float(out, p.y);
    put_float(out, p.z);
}

} // namespace

std::string stl_document(const Solid& s)
{
    if (s.facets.empty())
        return {};
    // A binary file's header must not begin with "solid".
    std::string out = "tazu " + s.design + " " + s.part + ", binary STL, mm";
    out.resize(80, ' ');
    put_u32(out, static_cast<std::uint32_t>(s.facets.size()));
    for (const SolidFacet& t : s.facets) {
        double ux = t.b.x - t.a.x, uy = t.b.y - t.a.y, uz = t.b.z - t.a.z;
        double vx = t.c.x - t.a.x, vy = t.c.y - t.a.y, vz = t.c.z - t.a.z;
        double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        double n = std::sqrt(nx * nx + ny * ny + nz * nz);
        if (n > 0.0) {
            nx /= n;
            ny /= n;
            nz /= n;
        }
        put_point(out, {nx, ny, nz});
        put_point(out, t.a);
        put_point(out, t.b);
        put_point(out, t.c);
        out += '\0';
        out += '\0';
    }
    return out;
}

} // namespace tazu

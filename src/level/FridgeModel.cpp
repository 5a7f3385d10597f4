// CFridge::buildModel: display list 4, a bevelled cabinet on four feet, open at the front
// (z = +0.49) with a textured inside.
#include <GL/gl.h>
#include <cmath>
#include <utility>
#include <vector>

#include "Fridge.h"
#include "TextureManager.h"

namespace {

struct Vertex {
    float x, y, z;
};

// The horizontal outline: a 0.98 square with bevelled corners; the last point closes it.
const float PROFILE[13][2] = {{-0.4f, 0.49f},  {-0.46f, 0.46f}, {-0.49f, 0.4f},  {-0.49f, -0.4f},
                              {-0.46f, -0.46f}, {-0.4f, -0.49f}, {0.4f, -0.49f},  {0.46f, -0.46f},
                              {0.49f, -0.4f},  {0.49f, 0.4f},   {0.46f, 0.46f},  {0.4f, 0.49f},
                              {-0.4f, 0.49f}};
const float RING_Y[6] = {-0.69f, -0.39f, 0.5f, 0.71f, 0.75f, 0.79f};
const float RING_SCALE[6] = {1.0f, 1.0f, 1.0f, 1.0f, 0.95f, 0.7f};
// The outer texture is read along t = 0.1, once round the fridge: s of profile points 0 to
// 11. The closing point continues past 0 by the front's share so the texture stays
// continuous (it wraps).
const float BAND_S[13] = {1.0f,  0.96f, 0.92f, 0.72f, 0.68f, 0.64f, 0.36f,
                          0.32f, 0.28f, 0.08f, 0.04f, 0.0f,  -0.2f};
const float BAND_T = 0.1f;
const int OPEN_BAND = 2;  // rings 1 to 2: the front stays open at the height of the interior

Vertex subtract(const Vertex& a, const Vertex& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

Vertex cross(const Vertex& a, const Vertex& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

bool normalize(Vertex& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length <= 0.0f) return false;
    v.x /= length;
    v.y /= length;
    v.z /= length;
    return true;
}

// Quads fed to glDrawElements, with the corner order chosen so that they face along the
// given normal (counter-clockwise seen from that side).
struct QuadTable {
    std::vector<float> vertices, normals, texCoords;

    void add(Vertex c[4], const Vertex& n, const float (*uv)[2]) {
        const Vertex facing = cross(subtract(c[1], c[0]), subtract(c[2], c[0]));
        if (facing.x * n.x + facing.y * n.y + facing.z * n.z < 0.0f) {
            std::swap(c[1], c[3]);
        }
        for (int k = 0; k < 4; ++k) {
            vertices.insert(vertices.end(), {c[k].x, c[k].y, c[k].z});
            normals.insert(normals.end(), {n.x, n.y, n.z});
            if (uv) texCoords.insert(texCoords.end(), {uv[k][0], uv[k][1]});
        }
    }
};

void drawIndexed(GLenum mode, int count) {
    std::vector<unsigned int> indices(count);
    for (int i = 0; i < count; ++i) indices[i] = i;
    glDrawElements(mode, count, GL_UNSIGNED_INT, indices.data());
}

// The inside of the cabinet: floor, ceiling, back and sides, facing inwards.
QuadTable interior() {
    static const float uv[4][2] = {{1, 0}, {0, 0}, {0, 1}, {1, 1}};
    const float x0 = -0.4f, x1 = 0.4f, y0 = -0.39f, y1 = 0.5f, z0 = -0.4f, z1 = 0.49f;
    QuadTable table;
    Vertex floor[4] = {{x0, y0, z1}, {x1, y0, z1}, {x1, y0, z0}, {x0, y0, z0}};
    table.add(floor, {0, 1, 0}, uv);
    Vertex ceiling[4] = {{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}};
    table.add(ceiling, {0, -1, 0}, uv);
    Vertex back[4] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}};
    table.add(back, {0, 0, 1}, uv);
    Vertex left[4] = {{x0, y0, z1}, {x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}};
    table.add(left, {1, 0, 0}, uv);
    Vertex right[4] = {{x1, y0, z0}, {x1, y0, z1}, {x1, y1, z1}, {x1, y1, z0}};
    table.add(right, {-1, 0, 0}, uv);
    return table;
}

// The four feet: boxes 0.1 wide under the corners, four sides and a bottom each.
QuadTable feet() {
    QuadTable table;
    const float y0 = -0.79f, y1 = -0.69f;
    for (float cx : {0.4f, -0.4f}) {
        for (float cz : {0.4f, -0.4f}) {
            const float x0 = cx - 0.05f, x1 = cx + 0.05f, z0 = cz - 0.05f, z1 = cz + 0.05f;
            Vertex px[4] = {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}};
            table.add(px, {1, 0, 0}, nullptr);
            Vertex nx[4] = {{x0, y0, z0}, {x0, y1, z0}, {x0, y1, z1}, {x0, y0, z1}};
            table.add(nx, {-1, 0, 0}, nullptr);
            Vertex pz[4] = {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
            table.add(pz, {0, 0, 1}, nullptr);
            Vertex nz[4] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0}};
            table.add(nz, {0, 0, -1}, nullptr);
            Vertex bottom[4] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}};
            table.add(bottom, {0, -1, 0}, nullptr);
        }
    }
    return table;
}

Vertex ringPoint(int ring, int point) {
    return {PROFILE[point][0] * RING_SCALE[ring], RING_Y[ring], PROFILE[point][1] * RING_SCALE[ring]};
}

// One band joins ring k-1 to ring k: per profile point the lower, then the upper vertex.
// Normals are smooth: the average of the unit normals of the band's quads that meet at
// the point, pointing away from the fridge's axis.
struct Band {
    float vertices[26][3], normals[26][3], texCoords[26][2];
};

Band band(int k) {
    int points[13];
    for (int j = 0; j < 13; ++j) points[j] = j;
    const bool open = k == OPEN_BAND;
    if (open) points[12] = 11;

    Vertex lower[13], upper[13];
    for (int j = 0; j < 13; ++j) {
        lower[j] = ringPoint(k - 1, points[j]);
        upper[j] = ringPoint(k, points[j]);
    }
    Vertex face[12];
    bool valid[12];
    for (int j = 0; j < 12; ++j) {
        face[j] = cross(subtract(upper[j], lower[j]), subtract(lower[j + 1], lower[j]));
        valid[j] = normalize(face[j]);
        const float outward = face[j].x * (lower[j].x + lower[j + 1].x) + face[j].z * (lower[j].z + lower[j + 1].z);
        if (valid[j] && outward < 0.0f) face[j] = {-face[j].x, -face[j].y, -face[j].z};
    }
    Band result;
    for (int j = 0; j < 13; ++j) {
        Vertex sum = {0, 0, 0};
        // Quads j-1 and j meet at point j; a closed outline also joins its two ends.
        int neighbours[2] = {j - 1, j};
        if (!open && j == 0) neighbours[0] = 11;
        if (!open && j == 12) neighbours[1] = 0;
        for (int q : neighbours) {
            if (q < 0 || q > 11 || !valid[q]) continue;
            sum = {sum.x + face[q].x, sum.y + face[q].y, sum.z + face[q].z};
        }
        if (!normalize(sum)) {
            sum = {lower[j].x, 0.0f, lower[j].z};
            normalize(sum);
        }
        const float s = (open && j == 12) ? BAND_S[11] : BAND_S[j];
        for (int end = 0; end < 2; ++end) {
            const Vertex& v = end == 0 ? lower[j] : upper[j];
            const int i = 2 * j + end;
            result.vertices[i][0] = v.x;
            result.vertices[i][1] = v.y;
            result.vertices[i][2] = v.z;
            result.normals[i][0] = sum.x;
            result.normals[i][1] = sum.y;
            result.normals[i][2] = sum.z;
            result.texCoords[i][0] = s;
            result.texCoords[i][1] = BAND_T;
        }
    }
    return result;
}

// A cap polygon over the given profile points of one ring; its texture coordinates map
// the profile's x and z into 0..1.
void drawCap(int ring, const std::vector<int>& points, float normalY) {
    std::vector<float> vertices, normals, texCoords;
    for (int j : points) {
        const Vertex v = ringPoint(ring, j);
        vertices.insert(vertices.end(), {v.x, v.y, v.z});
        normals.insert(normals.end(), {0.0f, normalY, 0.0f});
        texCoords.insert(texCoords.end(), {PROFILE[j][0] * 0.5f + 0.5f, PROFILE[j][1] * 0.5f + 0.5f});
    }
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    glNormalPointer(GL_FLOAT, 0, normals.data());
    glTexCoordPointer(2, GL_FLOAT, 0, texCoords.data());
    drawIndexed(GL_POLYGON, static_cast<int>(points.size()));
}

// Binds a texture, or switches texturing off for a texture that could not be loaded.
void bindOrPlain(CTextureManager* textures, int index) {
    const unsigned int name = index >= 0 ? textures->entry(index).glName : 0;
    if (name == 0) {
        glDisable(GL_TEXTURE_2D);
    } else {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, name);
    }
}

}  // namespace

void CFridge::buildModel(int, CTextureManager* textures, int innerTexture, int outerTexture) {
    const QuadTable inside = interior();
    const QuadTable feetTable = feet();

    // Client-array switches act at once rather than being compiled; keep the caller's.
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glNewList(kind, GL_COMPILE);
    glPushMatrix();
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glColor3ub(255, 255, 255);
    glEnable(GL_TEXTURE_2D);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);

    // The outside comes first, so that the depth test spares the shading of the inside where
    // the cabinet's walls hide it.
    bindOrPlain(textures, outerTexture);
    glColor3ub(215, 215, 215);
    // Bottom: the profile in its own direction from (-0.49, 0.4), facing down.
    drawCap(0, {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 1, 2}, -1.0f);
    // Top: the twelve points reversed, facing up.
    drawCap(5, {0, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, 1.0f);
    for (int k = 5; k >= 1; --k) {
        const Band strip = band(k);
        glVertexPointer(3, GL_FLOAT, 0, strip.vertices);
        glNormalPointer(GL_FLOAT, 0, strip.normals);
        glTexCoordPointer(2, GL_FLOAT, 0, strip.texCoords);
        drawIndexed(GL_QUAD_STRIP, 26);
    }

    bindOrPlain(textures, innerTexture);
    glColor3ub(255, 255, 255);
    glVertexPointer(3, GL_FLOAT, 0, inside.vertices.data());
    glTexCoordPointer(2, GL_FLOAT, 0, inside.texCoords.data());
    glNormalPointer(GL_FLOAT, 0, inside.normals.data());
    drawIndexed(GL_QUADS, 20);

    // The feet are plain grey: they have no texture coordinates of their own.
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
    glColor3ub(128, 128, 128);
    glVertexPointer(3, GL_FLOAT, 0, feetTable.vertices.data());
    glNormalPointer(GL_FLOAT, 0, feetTable.normals.data());
    drawIndexed(GL_QUADS, 80);

    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnable(GL_TEXTURE_2D);
    glPopAttrib();
    glPopMatrix();
    glEndList();
    glPopClientAttrib();
}

// CObject defaults: no drawing, no collision, no push.
#include "Object.h"

// Texture, kind and stage start at -1 (none), pushBack, normal and corners at zero; radiusSq,
// radius, dist and pos are not set here.
CObject::CObject() : texture(-1), kind(-1), stage(-1), satisfied(false) {
    for (int axis = 0; axis < 3; ++axis) {
        pushBack[axis] = 0.0f;
        normal[axis] = 0.0f;
        for (int corner = 0; corner < 4; ++corner) pts[axis][corner] = 0.0f;
    }
}

CObject::~CObject() {}

void CObject::draw(CPlayer*, CTextureManager*, float*) {}

// The base neither collides nor pushes; door, tile, fridge and crate override these.
bool CObject::collide(float*, float) { return false; }

bool CObject::push(CPlayer*, std::vector<CObject*>) { return false; }

void CObject::print() {}

float CObject::absf(float value) { return value < 0.0f ? -value : value; }

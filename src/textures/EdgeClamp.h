// Keeps linear filtering at a texture's border from reaching round to the opposite border.
#pragma once

// True when the current GL context offers clamp-to-edge wrapping (OpenGL 1.2 and later, or
// the GL_EXT_texture_edge_clamp / GL_SGIS_texture_edge_clamp extension).
bool edgeClampOffered();

// Sets both wrap modes of the GL texture: clamp-to-edge where offered, so that a border texel
// is sampled as itself; otherwise GL_CLAMP, which at worst mixes in the border colour but
// never the texel on the opposite border.
void clampTextureToEdge(unsigned int glName);

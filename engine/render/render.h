// engine/render: drawing. Cameras and their conversions and rays, meshes and procedural shapes,
// lit materials, sprite/mesh/particle/line/trail components, pictures made in code, the
// interface's flat draw lists and text metrics, and the Renderer the hosts call each frame.
// The components belong to their objects; pictures and meshes are shared; the back ends (gl/,
// null/) own only their copies on the graphics card. This header is the module's face.
#pragma once

#include "engine/render/camera.h"
#include "engine/render/draw2d.h"
#include "engine/render/lines.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particles.h"
#include "engine/render/pictures.h"
#include "engine/render/renderer.h"
#include "engine/render/renderers.h"

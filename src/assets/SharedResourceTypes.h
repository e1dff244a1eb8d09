#pragma once

// Registers the shared-resource components for templates: "ApplyShader" (no
// fields) and "SepResWrapper" with `sepRess`: [{ "path", "resType" (1 font,
// 2 image), "resName" }], each path naming an object below the wrapper's.
void RegisterSharedResourceTypes();

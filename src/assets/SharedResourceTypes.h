#pragma once

// Registers the shared-resource components for templates: "ApplyShader" and
// "SepResWrapper".
void RegisterSharedResourceTypes();

#pragma once

// Connects the platform services to the application object's start-up and
// pause hooks: the save store's settings before the scripts start, and the
// ad SDK's own pause entry. The host calls it once, before the first scene.
void InstallServices();

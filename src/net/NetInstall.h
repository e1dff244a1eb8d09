#pragma once

// Connects the networking subsystem to the framework at start: the task
// makers of the executor registry, and the reachability and ping hooks of the
// global component. Main thread, once before the first frame.
void InstallNetTasks();
// Takes them out again (tests).
void UninstallNetTasks();

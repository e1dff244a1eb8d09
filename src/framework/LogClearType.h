#pragma once

// How the log file is cleared when the log executor opens it.
enum class LogClearType { NONE = 0, MAXSIZE = 1, ONSTART = 2 };

/*
 * Fans log messages out to registered receivers and, when switched on, to standard error. All
 * calls share one process-wide Hub. A log call copies the receiver list under the hub's lock,
 * releases it, echoes the line and then calls the copies in registration order. The echo step also
 * counts errors and warnings and tells the error observer, even when nothing is printed. Printing
 * has a lock of its own, which also covers the count of repeated lines.
 */
#include "platform/engine/Debug.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

namespace {

// `lock` guards the receivers, the token counter, the echo settings and the observer; `echoLock`
// guards only `lastEcho` and `repeats`. The two are not held together, so there is no lock order
// to keep.
struct Hub {
    std::mutex lock;
    // Shared pointers make the copy taken per message cheap and keep a receiver alive while it
    // runs, even if it is removed meanwhile.
    std::vector<std::pair<int, std::shared_ptr<Debug::Receiver>>> receivers;
    int nextToken = 1;
    bool echo = false;
    // A Severity() value, not a LogType: 2 lets through errors, asserts and exceptions only.
    int echoMin = 2;
    std::function<void(const std::string&)> errorObserver;
    // The console's last line and how often it came again since.
    std::mutex echoLock;
    std::string lastEcho;
    long repeats = 0;
    std::atomic<long> errors{0}, warnings{0};
};

Hub& TheHub() {
    static Hub hub;
    return hub;
}

// Error, Exception and Assert outrank Warning, which outranks Log.
int Severity(LogType t) {
    switch (t) {
        case LogType::Log: return 0;
        case LogType::Warning: return 1;
        default: return 2;
    }
}

std::string Demangle(const char* symbol) {
    // backtrace_symbols gives "module(name+offset) [address]".
    std::string s(symbol);
    // For "app(_Z3foov+0x1c)" `open` is 3 and `plus` is 11, so the seven characters between them
    // become "foo()". A frame without a name, "app(+0x1c)", has `plus` right after `open` and is
    // returned whole.
    size_t open = s.find('('), plus = s.find('+', open);
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) return s;
    std::string mangled = s.substr(open + 1, plus - open - 1);
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free. A plain C name such as
    // "main" fails to demangle and is returned as it stands.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : mangled;
}

}  // namespace

const char* LogTypeName(LogType t) {
    switch (t) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

// Frame 0 is this function, so a skip of 1 hides it and a skip of 2 hides its direct caller as
// well, which is why Write and LogException pass 2.
std::string CurrentStackTrace(int skipFrames) {
    void* frames[48];
    int n = backtrace(frames, 48);
    // Naming a frame scans the program's symbol table, some milliseconds a
    // stack; the same places log again and again (a refused move each
    // click), so each address is named once.
    static std::mutex namesLock;
    static std::unordered_map<void*, std::string> names;
    std::string out;
    // Held until the text is built, because an insertion by another thread could rehash the map
    // and invalidate `it`.
    std::lock_guard<std::mutex> g(namesLock);
    for (int i = skipFrames; i < n; ++i) {
        auto it = names.find(frames[i]);
        if (it == names.end()) {
            // The symbol array and its strings are one malloc block, so a single free releases
            // both. A failed lookup is cached as "?".
            std::unique_ptr<char*, void (*)(void*)> symbol(backtrace_symbols(&frames[i], 1), std::free);
            it = names.emplace(frames[i], symbol ? Demangle(symbol.get()[0]) : std::string("?")).first;
        }
        out += "  at ";
        out += it->second;
        out += '\n';
    }
    if (!out.empty()) out.pop_back();
    return out;
}

void Debug::LogException(const std::exception& e) {
    if (auto* traced = dynamic_cast<const TracedError*>(&e)) {
        DeliverTraced(LogType::Exception, e.what(), traced->trace());
        return;
    }
    Deliver(LogType::Exception, e.what(), CurrentStackTrace(2));
}

// Differs from Deliver in handing the trace to Echo as well, so the console shows it; Deliver's
// stack reaches the receivers only.
void Debug::DeliverTraced(LogType type, const std::string& message, const std::string& trace) {
    Hub& hub = TheHub();
    std::vector<std::shared_ptr<Receiver>> targets;
    {
        std::lock_guard<std::mutex> g(hub.lock);
        for (auto& r : hub.receivers) targets.push_back(r.second);
    }
    Echo(type, message, trace);
    for (auto& r : targets) (*r)(message, trace, type);
}

void Debug::Write(LogType type, std::string_view message) {
    Deliver(type, std::string(message), CurrentStackTrace(2));
}

void Debug::Deliver(LogType type, const std::string& message, const std::string& stack) {
    Hub& hub = TheHub();
    std::vector<std::shared_ptr<Receiver>> targets;
    {
        // Receivers run after this lock is released, so one may log, or add and remove receivers,
        // without deadlocking on the non-recursive mutex.
        std::lock_guard<std::mutex> g(hub.lock);
        for (auto& r : hub.receivers) targets.push_back(r.second);
    }
    Echo(type, message);
    for (auto& r : targets) (*r)(message, stack, type);
}

int Debug::AddReceiver(Receiver r) {
    Hub& hub = TheHub();
    std::lock_guard<std::mutex> g(hub.lock);
    int token = hub.nextToken++;
    hub.receivers.emplace_back(token, std::make_shared<Receiver>(std::move(r)));
    return token;
}

void Debug::RemoveReceiver(int token) {
    Hub& hub = TheHub();
    std::lock_guard<std::mutex> g(hub.lock);
    std::erase_if(hub.receivers, [token](auto& r) { return r.first == token; });
}

namespace {

// The console's last line, named in the count of its repeats so that the
// count cannot be read as part of a script's own output. Under echoLock.
void PrintRepeats(Hub& hub) {
    // After four equal lines in a row one was printed and `repeats` is 3; that count comes out
    // before the next different line.
    if (hub.repeats == 0) return;
    std::string_view first = hub.lastEcho;
    first = first.substr(0, first.find('\n'));
    constexpr size_t kShown = 80;
    std::string named(first.substr(0, kShown));
    if (first.size() > kShown) named += "...";
    std::fprintf(stderr, "  (the line \"%s\" came %ld more times)\n", named.c_str(), hub.repeats);
    hub.repeats = 0;
}

// A line repeated at once is counted instead of printed again.
void PrintEcho(Hub& hub, std::string line) {
    std::lock_guard<std::mutex> g(hub.echoLock);
    if (line == hub.lastEcho) {
        ++hub.repeats;
        return;
    }
    PrintRepeats(hub);
    std::fprintf(stderr, "%s\n", line.c_str());
    // Must follow PrintRepeats, which still names the old line.
    hub.lastEcho = std::move(line);
}

}  // namespace

void Debug::Echo(LogType type, const std::string& message, const std::string& scriptTrace) {
    Hub& hub = TheHub();
    std::function<void(const std::string&)> observer;
    bool echo;
    {
        std::lock_guard<std::mutex> g(hub.lock);
        echo = hub.echo && Severity(type) >= hub.echoMin;
        // Copied so that it is called without the lock and may itself use the hub.
        if (Severity(type) == 2) observer = hub.errorObserver;
    }
    if (Severity(type) == 2) ++hub.errors;
    if (Severity(type) == 1) ++hub.warnings;
    if (echo) {
        std::string line = std::string("[") + LogTypeName(type) + "] " + message;
        // A traceback may repeat the message as its first line.
        std::string_view trace = scriptTrace;
        // Message "boom" with trace "boom\nat x" prints "boom" once, then "at x". The newline test
        // keeps a trace whose first line merely begins with the message, such as "boomerang".
        if (trace.starts_with(message) && trace.substr(message.size()).starts_with('\n'))
            trace.remove_prefix(message.size() + 1);
        if (!trace.empty()) line += "\n" + std::string(trace);
        PrintEcho(hub, std::move(line));
    }
    if (observer) observer(message);
}

bool Debug::EchoesToConsole() {
    Hub& hub = TheHub();
    std::lock_guard<std::mutex> g(hub.lock);
    return hub.echo;
}

void Debug::EchoNote(const std::string& line) {
    Hub& hub = TheHub();
    bool echo;
    {
        std::lock_guard<std::mutex> g(hub.lock);
        // The minimum severity is not consulted, so notes show even when only errors are echoed.
        echo = hub.echo;
    }
    if (echo) PrintEcho(hub, line);
}

void Debug::Note(const std::string& message) {
    Hub& hub = TheHub();
    std::vector<std::shared_ptr<Receiver>> targets;
    {
        std::lock_guard<std::mutex> g(hub.lock);
        for (auto& r : hub.receivers) targets.push_back(r.second);
    }
    // Goes round Echo, so a note changes no counter and does not reach the error observer.
    EchoNote(message);
    for (auto& r : targets) (*r)(message, {}, LogType::Log);
}

Debug::Counts Debug::LineCounts() {
    Hub& hub = TheHub();
    return {hub.errors.load(), hub.warnings.load()};
}

void Debug::FlushEcho() {
    Hub& hub = TheHub();
    std::lock_guard<std::mutex> g(hub.echoLock);
    PrintRepeats(hub);
    // Makes the next line print in full even if it equals the one just counted.
    hub.lastEcho.clear();
}

void Debug::SetErrorObserver(std::function<void(const std::string& message)> observer) {
    Hub& hub = TheHub();
    std::lock_guard<std::mutex> g(hub.lock);
    hub.errorObserver = std::move(observer);
}

void Debug::SetConsoleEcho(bool on, LogType min) {
    Hub& hub = TheHub();
    std::lock_guard<std::mutex> g(hub.lock);
    hub.echo = on;
    hub.echoMin = Severity(min);
}

}  // namespace platform

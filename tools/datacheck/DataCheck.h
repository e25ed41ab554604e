#pragma once
// The content checker's frame: a report of problems and the list of checks.
// Each family of resources has one header next to this one that defines its
// check function and registers it; tools/datacheck.cpp includes them all, so
// the checker stays one program. Tests include a single check header and run it
// on in-memory resources.
//
// Problems read `file:line: message` (an editor jumps to them); a problem with no
// line reads `file: message`. Errors fail the run, warnings (content that is not
// there yet, such as sprites and sounds) are only printed.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/StrCat.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextReader.h"

namespace datacheck {

enum class Severity { Error, Warning };

struct Problem {
    Severity severity;
    std::string text;  // "file:line: message"
};

class Report {
public:
    // `resource` is a resource path; the problem names its file when it has one.
    void Error(std::string_view resource, std::size_t lineIndex, std::string_view message) {
        Add(Severity::Error, resource, lineIndex + 1, message);
    }
    void Warning(std::string_view resource, std::size_t lineIndex, std::string_view message) {
        Add(Severity::Warning, resource, lineIndex + 1, message);
    }
    // Problems of a resource as a whole.
    void FileError(std::string_view resource, std::string_view message) { Add(Severity::Error, resource, 0, message); }
    void FileWarning(std::string_view resource, std::string_view message) {
        Add(Severity::Warning, resource, 0, message);
    }

    const std::vector<Problem>& Problems() const { return problems; }
    std::size_t ErrorCount() const {
        std::size_t n = 0;
        for (const Problem& p : problems) n += p.severity == Severity::Error;
        return n;
    }
    std::size_t WarningCount() const { return problems.size() - ErrorCount(); }
    bool Has(std::string_view part) const {
        for (const Problem& p : problems)
            if (p.text.find(part) != std::string::npos) return true;
        return false;
    }

private:
    void Add(Severity severity, std::string_view resource, std::size_t line, std::string_view message) {
        std::string where(resource);
        if (auto file = engine::Resources::Get().FindFile(resource, engine::Resources::Kind::Text))
            where = file->string();
        if (line) where = engine::TextReader::Where(where, line - 1);
        problems.push_back(
            {severity, engine::Log::Concat(where, ": ", severity == Severity::Warning ? "warning: " : "", message)});
    }
    std::vector<Problem> problems;
};

using CheckFunction = void (*)(Report&);

struct CheckEntry {
    const char* name;
    CheckFunction run;
};

inline std::vector<CheckEntry>& Checks() {
    static std::vector<CheckEntry> checks;
    return checks;
}

// inline const datacheck::RegisterCheck kMyCheck{"my sheets", &CheckMySheets};
struct RegisterCheck {
    RegisterCheck(const char* name, CheckFunction run) { Checks().push_back({name, run}); }
};

// Whether a resource exists, without the index's once-per-path log line.
inline bool Exists(std::string_view path, engine::Resources::Kind kind) {
    return engine::Resources::Get().Exists(path, kind);
}

}  // namespace datacheck

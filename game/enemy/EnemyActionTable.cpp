/*
 * Checks enemy action tables against a fixed command vocabulary and dispatches the commands at run
 * time. Parse walks the rows, looks each command up with FindCommand, has ArgumentProblem test the
 * argument against the command's shape, and copies a row into the flat cell list once it passes.
 * Send takes a command and its argument as plain strings and calls the registered method of that
 * name on the components that have one. The two sides meet only in the names, so a vocabulary
 * entry and the method registered for it must be spelled alike.
 */
#include "game/enemy/EnemyActionTable.h"

#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Message.h"
#include "engine/core/TypeRegistry.h"
#include "engine/resources/TextReader.h"
#include "engine/resources/TextUtil.h"
#include "game/enemy/EnemyMainAi.h"
#include "game/enemy/EnemyRangeAttackCommand.h"
#include "game/enemy/EnemySummonCommand.h"
#include "game/fx/EffectManeger.h"

namespace {
using Shape = EnemyActionTable::ArgShape;

// Every command the tables are written with, and the argument each takes.
constexpr std::array<EnemyActionTable::Command, 29> kVocabulary = {{
    {"EnemyIdolInit", Shape::Time},
    {"SearchPlayerInit", Shape::Time},
    {"MoveToPlayerWalkInit", Shape::Time},
    {"MoveToPlayerRunInit", Shape::Time},
    {"MoveToPointSingleWalkInit", Shape::TimePoint},
    {"MoveToPointSingleRunInit", Shape::TimePoint},
    {"MoveToPointSequenceWalkInit", Shape::TimePair},
    {"MoveToPointSequenceRunInit", Shape::TimePair},
    {"PointSequenceInit", Shape::TimePair},
    {"MoveToPointSequenceWalkContinue", Shape::None},
    {"MoveToPointSequenceRunContinue", Shape::None},
    {"FarAwayCournerPositionWalkInit", Shape::TimePair},
    {"FarAwayCournerPositionRunInit", Shape::TimePair},
    {"RandomPositionRunInit", Shape::TimePair},
    {"TurnToPlayerInit", Shape::Time},
    {"MoveToBackKeepPlayerInit", Shape::TimePair},
    {"MoveRoundToKeepPlayerInit", Shape::TimeKeepRound},
    {"EnemyAttackRightInit", Shape::Time},
    {"EnemyAttackLeftInit", Shape::Time},
    {"EnemyRangeAttackInit", Shape::RangeAttack},
    {"EnemySummonersCircle", Shape::Summon},
    {"GroundEffectSet", Shape::EffectName},
    {"RandomActionChoice", Shape::Choice},
    {"EnemyActionContinue", Shape::None},
    {"EnemyReactionTrue", Shape::None},
    {"EnemyReactionFalse", Shape::None},
    {"EnemyRigidbodyPositionFreezeAll", Shape::None},
    {"enemyWalkToPlayer", Shape::None},
    {"enemyRunToPlayer", Shape::None},
}};

// The count must match exactly: for four numbers "2/1/0/3" passes, while "2/1" and "2/1/0/3/5" are
// refused. `form` serves only the message.
std::optional<std::string> Numbers(std::string_view argument, std::size_t count, const char* form) {
    const std::vector<std::string_view> parts = engine::TextUtil::Split(argument, '/');
    if (parts.size() != count)
        return engine::Log::Concat("the argument \"", engine::TextUtil::Escape(argument), "\" should be ", form, " (",
                                   count, " numbers)");
    for (std::string_view p : parts)
        if (!engine::TextUtil::ParseFloat(p))
            return engine::Log::Concat("\"", engine::TextUtil::Escape(p), "\" in the argument \"",
                                       engine::TextUtil::Escape(argument), "\" is no number");
    return std::nullopt;
}
}  // namespace

// The vocabulary is searched first, so its precise shape wins over the looser one derived from a
// registered method's argument kind. The type lookup is cached at the first call that gets past
// the vocabulary, so EnemyMainAi has to be registered by then. For a registered method, the
// returned name points into the registry's own key.
std::optional<EnemyActionTable::Command> EnemyActionTable::FindCommand(std::string_view name) {
    for (const Command& c : kVocabulary)
        if (name == c.name) return c;
    // A method an enemy controller registered can be named too.
    static const engine::ComponentType* type = engine::TypeRegistry::Get().Find(typeid(EnemyMainAi));
    if (!type) return std::nullopt;
    const auto it = type->methods.find(std::string(name));
    if (it == type->methods.end()) return std::nullopt;
    if (it->second.arg == engine::ArgKind::None) return Command{it->first.c_str(), Shape::None};
    if (it->second.arg == engine::ArgKind::String) return Command{it->first.c_str(), Shape::Text};
    return std::nullopt;  // a number argument cannot come from a table
}

bool EnemyActionTable::Send(engine::GameObject& obj, const std::string& command, const std::string& argument) {
    bool found = false;
    bool any = false;
    const auto& components = obj.components();
    // By index: a command may add components to the object.
    for (std::size_t i = 0; i < components.size(); ++i) {
        engine::Component& c = *components[i];
        const engine::MethodEntry* m = engine::TypeRegistry::Get().FindMethod(c, command);
        if (!m) continue;
        found = true;
        // The call stands left of `|| any` so that it runs even when an earlier component has
        // already answered; the other way round, short-circuiting would skip it.
        if (m->arg == engine::ArgKind::None) any = engine::CallMethod(c, command, {}) || any;
        else any = engine::CallMethod(c, command, argument) || any;  // a number argument is refused and logged
    }
    // The key holds the command but not the object, so a command unknown on many enemies is logged
    // once, with the name of the first.
    if (!found)
        engine::Log::Once(engine::LogLevel::Warning, "EnemyCommand:none:" + command,
                          engine::Log::Concat("enemy: no command \"", engine::TextUtil::Escape(command), "\" on \"",
                                              obj.name(), "\""));
    return any;
}

// Compares with the last path segment of the pool's templates: for "fx/Hit" the slash is at 2 and
// the text from 3 on, "Hit", is the name. A path without a slash is compared whole.
bool EnemyActionTable::IsPoolEffect(std::string_view name) {
    if (name.empty()) return false;
    for (const char* path : EffectManeger::kEffectTemplates) {
        const std::string_view p(path);
        const std::size_t slash = p.find_last_of('/');
        if (p.substr(slash == std::string_view::npos ? 0 : slash + 1) == name) return true;
    }
    return false;
}

// Recursion goes one level deep at most, because a choice inside a choice is refused before the
// inner argument is tested.
std::optional<std::string> EnemyActionTable::ArgumentProblem(const Command& command, std::string_view argument) {
    switch (command.shape) {
        case Shape::None: return std::nullopt;
        case Shape::Time: return Numbers(argument, 1, "t");
        case Shape::TimePoint: return Numbers(argument, 4, "t/x/y/z");
        case Shape::TimePair: return Numbers(argument, 2, "t/value");
        case Shape::TimeKeepRound: return Numbers(argument, 4, "t/keep/speed/angle");
        case Shape::Text:
            if (argument.empty()) return std::string("the command needs an argument");
            return std::nullopt;
        case Shape::RangeAttack: {
            std::string why;
            if (!EnemyRangeAttackCommand::Parse(argument, &why)) return why;
            return std::nullopt;
        }
        case Shape::Summon: {
            std::string why;
            if (!EnemySummonCommand::Parse(argument, &why)) return why;
            return std::nullopt;
        }
        case Shape::EffectName:
            if (!IsPoolEffect(argument))
                return engine::Log::Concat("\"", engine::TextUtil::Escape(argument), "\" is no effect of the pool");
            return std::nullopt;
        case Shape::Choice: {
            const std::vector<std::string_view> p = engine::TextUtil::Split(argument, '#');
            if (p.size() != 4)
                return engine::Log::Concat("the choice \"", engine::TextUtil::Escape(argument),
                                           "\" should be command#argument#command#argument");
            // Places 0 and 2 hold commands, 1 and 3 their arguments.
            // "EnemyIdolInit#1.5#MoveToPlayerRunInit#3" splits into four parts; 1.5 and then 3 are
            // each tested as a Time. Inner arguments separate their numbers with '/', which leaves
            // '#' free for this split.
            for (int k : {0, 2}) {
                const std::optional<Command> inner = FindCommand(p[k]);
                if (!inner)
                    return engine::Log::Concat("the choice names \"", engine::TextUtil::Escape(p[k]),
                                               "\", no enemy command");
                if (inner->shape == Shape::Choice) return std::string("a choice cannot hold another choice");
                if (auto bad = ArgumentProblem(*inner, p[k + 1])) return engine::Log::Concat(p[k], ": ", *bad);
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

bool EnemyActionTable::Parse(const engine::TextReader& reader, std::vector<std::string>& cells,
                             std::vector<Problem>& problems) {
    // Clearing all cells first is what leaves a refused row empty, also when the caller passes in
    // a list used before.
    cells.assign(kCells, std::string());
    // The last row sits at index 209, so 210 lines are needed. The problem is placed on the last
    // line present, or on 0 for an empty table, where subtracting 1 would wrap round.
    if (reader.LineCount() < static_cast<std::size_t>(kLines)) {
        problems.push_back(
            {reader.LineCount() == 0 ? 0 : reader.LineCount() - 1, true,
             engine::Log::Concat("the action table ends here; it needs ", kLines, " lines; the kind has no actions")});
        return false;
    }
    bool whole = true;
    std::vector<std::string_view> fields;
    for (int r = 0; r < kRows; ++r) {
        const std::size_t line = static_cast<std::size_t>(2 * r + 1);
        reader.FieldsInto(line, ',', fields);
        if (fields.size() < static_cast<std::size_t>(kFields)) {
            problems.push_back({line, true, "an action row needs four fields; the check is off"});
            whole = false;
            continue;
        }
        const std::string_view sw = fields[1];
        const std::optional<Command> command = FindCommand(fields[2]);
        if (!command) {
            problems.push_back({line, true,
                                engine::Log::Concat("\"", engine::TextUtil::Escape(fields[2]),
                                                    "\" is no enemy command; the check is off")});
            whole = false;
            continue;
        }
        // The command has to be known before this test, since its shape decides what the argument
        // may look like.
        if (std::optional<std::string> bad = ArgumentProblem(*command, fields[3])) {
            problems.push_back({line, true, engine::Log::Concat(fields[2], ": ", *bad, "; the check is off")});
            whole = false;
            continue;
        }
        // Only a warning: the row is still stored and `whole` stays as it was, since a switch that
        // is not "true" simply reads as off.
        if (sw != "true" && sw != "false")
            problems.push_back({line, false,
                                engine::Log::Concat("switch \"", engine::TextUtil::Escape(sw),
                                                    "\" is neither true nor false; the check is off")});
        // Rows run through the checks of one action type before the next type, which matches
        // Cell(). Type 2, check 3 is row 2 * 7 + 3 = 17, so its fields land in cells 68 to 71, and
        // Cell(2, 3, 0) gives 68 as well.
        for (int f = 0; f < kFields; ++f) cells[static_cast<std::size_t>(r * kFields + f)] = std::string(fields[f]);
    }
    return whole;
}

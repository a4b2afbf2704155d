// The compiled form of a script: statements in nested blocks, each with its
// line (from 1) and source text for the errors it raises.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/expr/syntax_tree.h"
#include "platform/runtime/error.h"

namespace expr {

struct Statement;
using Block = std::vector<Statement>;

struct Statement {
    enum class Kind {
        Parameters,   // names: privates from the arguments
        LParameters,  // names: locals from the arguments
        Local,        // exprs: names or array declarators
        Private,
        Public,
        Dimension,  // exprs: array declarators
        Assign,     // targets[0] = exprs[0]
        Store,      // exprs[0] to every target
        Evaluate,   // exprs[0], its value dropped
        If,         // exprs[0]; blocks[0] then, blocks[1] else
        Case,       // exprs: one condition per case; blocks: one per case, one more for OTHERWISE
        While,      // exprs[0]; blocks[0]
        For,        // names[0] = exprs[0] TO exprs[1] STEP exprs[2] (absent: 1); blocks[0]
        ForEach,    // names[0] IN exprs[0]; blocks[0]
        Exit,
        Loop,
        Return,  // exprs[0] when a value is given
        Do,      // names[0] WITH text
        Select,  // names[0] an alias as written, else exprs[0]
        SetOrder,
        Go,    // names[0] TOP or BOTTOM, else exprs[0]
        Skip,  // exprs[0] when a count is given
        Seek,
        Locate,  // exprs[0] the condition
        Scan,    // exprs[0] the condition when FOR is given; blocks[0]
    };
    Kind kind = Kind::Evaluate;
    int line = 0;
    std::string source;
    std::vector<std::string> names;
    std::vector<NodePtr> exprs;
    std::vector<NodePtr> targets;
    std::vector<Block> blocks;
    std::string with;
};

// A name called as a function that the function library does not hold: the
// run checks it is a registered procedure or an array before it starts.
struct CalledName {
    std::string name;
    int line = 0;
    std::string source;
};

struct CompiledScript {
    Block body;
    std::vector<CalledName> calls;
    std::vector<std::string> arrays;  // declared by the script itself
    std::optional<rt::Fault> fault;   // the text did not compile
    int fault_line = 0;
    std::string fault_source;
};

CompiledScript compile_script(std::string_view text);

// The logical lines of a script: comments dropped, ; continuations joined,
// blank lines skipped; each with the line it begins on.
struct SourceLine {
    int line = 0;
    std::string text;
};
std::vector<SourceLine> source_lines(std::string_view text);

// The text without its leading and trailing blanks and tabs.
std::string blank_trimmed(std::string_view s);

}  // namespace expr

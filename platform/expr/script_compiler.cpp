// Script compiler: logical lines to nested blocks of statements.
#include <cctype>
#include <utility>

#include "platform/expr/failure.h"
#include "platform/expr/function_library.h"
#include "platform/expr/lexer.h"
#include "platform/expr/parser.h"
#include "platform/expr/script_statement.h"
#include "platform/runtime/case_blind.h"
#include "platform/runtime/codepage.h"

namespace expr {

namespace {

// Blocks nested deeper than this are refused, so that running cannot exhaust the stack.
constexpr int kMaxBlockDepth = 64;

using Kind = Statement::Kind;

// Never returns, so a function such as close() may end in it without a return value. The Failure
// it raises carries no line; Compiler::run() adds the one being compiled.
[[noreturn]] void syntax(const std::string& why) {
    fail(rt::kErrSyntax, {}, "Syntax error: " + why + ".");
}

// The leading word of a line in upper case, and the text after it.
struct Words {
    std::string word;
    std::string rest;
};
// A text that starts with anything but a letter, digit or underscore gives an empty word, so it
// matches no keyword. "IF(x)" splits into "IF" and "(x)" without needing a blank.
Words split_first(std::string_view text) {
    size_t end = 0;
    while (end < text.size() &&
           (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_'))
        ++end;
    return {rt::upper(text.substr(0, end)), blank_trimmed(text.substr(end))};
}

// Where a token of the kind (for names: the word) stands outside brackets; npos when nowhere.
size_t find_token(std::string_view text, Token token, std::string_view word = {}) {
    // Only tokens at depth 0 count, and the first one wins: in "f(a = 1)" no = is found, while "x
    // = b = c" splits at the first =, leaving "b = c" as a comparison to assign.
    int depth = 0;
    for (const Lexeme& l : tokenize(text)) {
        if (l.token == Token::LeftParen || l.token == Token::LeftBracket) ++depth;
        if (l.token == Token::RightParen || l.token == Token::RightBracket) --depth;
        if (depth == 0 && l.token == token && (word.empty() || rt::same_name(l.text, word)))
            return l.position;
    }
    return std::string_view::npos;
}

struct Split {
    std::string before;
    std::string after;
    bool found = false;
};
Split split_at_word(std::string_view text, std::string_view word) {
    const size_t at = find_token(text, Token::Name, word);
    // When the word is absent the whole text lands in before, so an optional part such as STEP can
    // be split off without a separate case.
    if (at == std::string_view::npos) return {blank_trimmed(text), {}, false};
    return {blank_trimmed(text.substr(0, at)), blank_trimmed(text.substr(at + word.size())), true};
}

NodePtr expression(std::string_view text) {
    // Checked ahead of the parser so that a missing operand, as in a bare SEEK, gets its own
    // message.
    if (blank_trimmed(text).empty()) syntax("an expression is missing");
    return parse_tree(text);
}

bool assignable(const Node& n) {
    switch (n.kind) {
        case Node::Kind::Name:
        case Node::Kind::Variable:
        case Node::Kind::Subscript:
        case Node::Kind::Member:
        case Node::Kind::Qualified:
        case Node::Kind::Element:
            return true;
        // An element written with round brackets, a(1) = 5, can parse as a call. It is taken as a
        // target unless the name belongs to a library function.
        case Node::Kind::Call:
            return n.builtin == nullptr;
        default:
            return false;
    }
}

std::string single_name(std::string_view text) {
    const std::vector<Lexeme> tokens = tokenize(text);
    // One name gives two tokens, the name and the closing one tokenize() adds, so any other count
    // means something more, or nothing, was written.
    if (tokens.size() != 2 || tokens[0].token != Token::Name) syntax("a name is expected");
    return tokens[0].text;
}

// Recursive descent over the logical lines: block() reads a line and hands it to statement(),
// which for a compound statement calls block() again for each inner body and close() for the line
// that ended it. They share the cursor at_, the line current_ that errors and noted calls are
// charged to, and the nesting counters, so the order of reading matters. A Compiler serves for one
// run.
class Compiler {
public:
    explicit Compiler(std::vector<SourceLine> lines, CompiledScript& out)
        : lines_(std::move(lines)), out_(out) {}

    void run() {
        try {
            // Assigned only once the whole text has compiled, so a failure leaves the body as it
            // was, with no partial statements in it.
            out_.body = block({});
            if (at_ < lines_.size()) {
                current_ = &lines_[at_];
                syntax("unexpected " + split_first(lines_[at_].text).word);
            }
        } catch (Failure& f) {
            out_.fault = std::move(f.fault);
            // Null until the first line is read, so a failure before that has no line to report.
            if (current_) {
                out_.fault_line = current_->line;
                out_.fault_source = current_->text;
            }
        }
    }

private:
    // Statements up to one of the closing words (left unread); the end of the
    // text closes only the outermost block.
    Block block(std::vector<std::string_view> closers) {
        // The outermost block counts as level 1, which leaves 63 levels for blocks inside it.
        if (++depth_ > kMaxBlockDepth) syntax("blocks are nested too deeply");
        Block b;
        while (at_ < lines_.size()) {
            current_ = &lines_[at_];
            const std::string word = split_first(current_->text).word;
            for (std::string_view c : closers)
                if (word == c) {
                    --depth_;
                    return b;
                }
            // Moves past the line before compiling it, because a compound statement reads its body
            // from at_ onwards.
            ++at_;
            b.push_back(statement(*current_));
        }
        // The last closer in the list is the one the message names, so the order in the callers'
        // lists matters: {"ELSE", "ENDIF"} reports ENDIF.
        if (!closers.empty()) syntax(std::string(closers.back()) + " is missing");
        --depth_;
        return b;
    }

    // The closing line that block() stopped at, checked and consumed.
    std::string close(std::initializer_list<std::string_view> words) {
        // Needs an unread line: block() with closers returns only at one, and DO CASE checks for
        // itself. Making the closer current charges errors in a CASE condition to the CASE line,
        // not to the last line of the body before it.
        current_ = &lines_[at_];
        const Words w = split_first(current_->text);
        ++at_;
        for (std::string_view c : words)
            if (w.word == c) return w.rest;
        syntax(std::string(*words.begin()) + " is missing");
    }

    // Picks the form by the leading word and falls through to assignment or call when none fits.
    // The line must not be empty, since its first character is read. Header expressions are
    // compiled before any body, while current_ is still this line.
    Statement statement(const SourceLine& line) {
        Statement s;
        s.line = line.line;
        s.source = line.text;
        const Words w = split_first(line.text);
        const std::string& rest = w.rest;
        if (line.text.front() == '=') {
            s.exprs.push_back(expression(std::string_view(line.text).substr(1)));
            note_calls(*s.exprs[0]);
            return s;
        }
        if (w.word == "PARAMETERS" || w.word == "LPARAMETERS") {
            s.kind = w.word == "PARAMETERS" ? Kind::Parameters : Kind::LParameters;
            for (ListItem& item : parse_list(rest)) {
                if (item.node->kind != Node::Kind::Name) syntax("a parameter name is expected");
                s.names.push_back(item.node->name);
            }
            return s;
        }
        if (w.word == "LOCAL" || w.word == "PRIVATE" || w.word == "PUBLIC" ||
            w.word == "DIMENSION") {
            s.kind = w.word == "LOCAL"     ? Kind::Local
                     : w.word == "PRIVATE" ? Kind::Private
                     : w.word == "PUBLIC"  ? Kind::Public
                                           : Kind::Dimension;
            std::string list = rest;
            // ARRAY is an optional noise word here: "LOCAL ARRAY a[3]" is compiled as "LOCAL
            // a[3]".
            if (s.kind != Kind::Dimension && split_first(list).word == "ARRAY")
                list = split_first(list).rest;
            declarators(list, s);
            return s;
        }
        if (w.word == "STORE") {
            const Split to = split_at_word(rest, "TO");
            if (!to.found) syntax("TO is missing");
            s.kind = Kind::Store;
            s.exprs.push_back(expression(to.before));
            note_calls(*s.exprs[0]);
            for (ListItem& item : parse_list(to.after)) s.targets.push_back(target(item.node));
            if (s.targets.empty()) syntax("a variable is missing");
            return s;
        }
        if (w.word == "IF") {
            s.kind = Kind::If;
            s.exprs.push_back(condition_of(rest));
            s.blocks.push_back(block({"ELSE", "ENDIF"}));
            // Looked up before close() consumes the line. An IF always gets two blocks, the second
            // empty when there is no ELSE, so both can be indexed without a check.
            const bool has_else = split_first(lines_[at_].text).word == "ELSE";
            close({"ELSE", "ENDIF"});
            s.blocks.push_back(has_else ? block({"ENDIF"}) : Block{});
            if (has_else) close({"ENDIF"});
            return s;
        }
        if (w.word == "DO") return do_statement(s, rest);
        if (w.word == "FOR") return for_statement(s, rest);
        if (w.word == "SCAN") {
            s.kind = Kind::Scan;
            // A SCAN without FOR leaves exprs empty, which is how it differs from one with a
            // condition.
            if (!rest.empty()) {
                const Words f = split_first(rest);
                if (f.word != "FOR") syntax("FOR is expected");
                s.exprs.push_back(value_of(f.rest));
            }
            s.blocks.push_back(loop_body({"ENDSCAN"}));
            close({"ENDSCAN"});
            return s;
        }
        // With text after it the word is no command, so "loop = 1" goes on to be compiled as an
        // assignment.
        if ((w.word == "EXIT" || w.word == "LOOP") && rest.empty()) {
            if (loops_ == 0) syntax(w.word + " outside a loop");
            s.kind = w.word == "EXIT" ? Kind::Exit : Kind::Loop;
            return s;
        }
        if (w.word == "RETURN" || w.word == "SKIP") {
            s.kind = w.word == "RETURN" ? Kind::Return : Kind::Skip;
            if (!rest.empty()) s.exprs.push_back(value_of(rest));
            return s;
        }
        if (w.word == "SELECT") {
            s.kind = Kind::Select;
            name_or_value(rest, s);
            return s;
        }
        if (w.word == "SET") {
            const Words order = split_first(rest);
            const Words to = split_first(order.rest);
            if (order.word != "ORDER" || to.word != "TO") syntax("only SET ORDER TO is allowed");
            s.kind = Kind::SetOrder;
            // TAG may be left out. With nothing after TO, names and exprs both stay empty.
            std::string tag = to.rest;
            if (split_first(tag).word == "TAG") tag = split_first(tag).rest;
            if (!tag.empty()) name_or_value(tag, s);
            return s;
        }
        if (w.word == "GO" || w.word == "GOTO") {
            s.kind = Kind::Go;
            const std::string where = rt::upper(rest);
            // TOP and BOTTOM go into names in upper case; any other text is a record number
            // expression in exprs.
            if (where == "TOP" || where == "BOTTOM")
                s.names.push_back(where);
            else
                s.exprs.push_back(value_of(rest));
            return s;
        }
        if (w.word == "SEEK") {
            s.kind = Kind::Seek;
            s.exprs.push_back(value_of(rest));
            return s;
        }
        if (w.word == "LOCATE") {
            const Words f = split_first(rest);
            if (f.word != "FOR") syntax("FOR is expected");
            s.kind = Kind::Locate;
            s.exprs.push_back(value_of(f.rest));
            return s;
        }
        return assignment_or_call(s, line.text);
    }

    Statement do_statement(Statement& s, const std::string& rest) {
        const Words w = split_first(rest);
        // Only a bare DO CASE opens the structure; with more text after it, CASE is read as the
        // name to call.
        if (w.word == "CASE" && w.rest.empty()) {
            s.kind = Kind::Case;
            // exprs[i] is the condition of blocks[i], and OTHERWISE adds a block without a
            // condition: two CASEs and an OTHERWISE give 2 expressions and 3 blocks. A statement
            // between DO CASE and the first CASE ends the loop at once and fails at the ENDCASE
            // check.
            while (at_ < lines_.size() && split_first(lines_[at_].text).word == "CASE") {
                s.exprs.push_back(condition_of(close({"CASE"})));
                s.blocks.push_back(block({"CASE", "OTHERWISE", "ENDCASE"}));
            }
            if (at_ < lines_.size() && split_first(lines_[at_].text).word == "OTHERWISE") {
                close({"OTHERWISE"});
                s.blocks.push_back(block({"ENDCASE"}));
            }
            // Needed when DO CASE is the last line: no block() has run to notice the end of the
            // text, and close() would read past the lines.
            if (at_ >= lines_.size()) syntax("ENDCASE is missing");
            close({"ENDCASE"});
            // s is a reference, so a plain return would copy the statement instead of moving it.
            return std::move(s);
        }
        if (w.word == "WHILE") {
            s.kind = Kind::While;
            s.exprs.push_back(condition_of(w.rest));
            s.blocks.push_back(loop_body({"ENDDO"}));
            close({"ENDDO"});
            return std::move(s);
        }
        const Split with = split_at_word(rest, "WITH");
        s.kind = Kind::Do;
        s.names.push_back(single_name(with.before));
        if (with.found) {
            // The arguments are parsed here to raise their syntax errors at compile time and to
            // note their calls; the trees are dropped and the statement keeps the text.
            for (const ListItem& item : parse_list(with.after)) note_calls(*item.node);
            s.with = with.after;
        }
        calls_.push_back({s.names[0], s.line, s.source});
        return std::move(s);
    }

    Statement for_statement(Statement& s, const std::string& rest) {
        const Words w = split_first(rest);
        if (w.word == "EACH") {
            const Split in = split_at_word(w.rest, "IN");
            if (!in.found) syntax("IN is missing");
            s.kind = Kind::ForEach;
            s.names.push_back(single_name(in.before));
            s.exprs.push_back(value_of(in.after));
        } else {
            // For "i = 1 TO 10 STEP 2" the name is i and exprs becomes 1, 10, 2; without STEP it
            // holds two entries. Each split works on what the one before left over.
            const size_t eq = find_token(rest, Token::Equal);
            if (eq == std::string::npos) syntax("= is missing");
            const Split to = split_at_word(std::string_view(rest).substr(eq + 1), "TO");
            if (!to.found) syntax("TO is missing");
            const Split step = split_at_word(to.after, "STEP");
            s.kind = Kind::For;
            s.names.push_back(single_name(std::string_view(rest).substr(0, eq)));
            s.exprs.push_back(value_of(to.before));
            s.exprs.push_back(value_of(step.before));
            if (step.found) s.exprs.push_back(value_of(step.after));
        }
        s.blocks.push_back(loop_body({"ENDFOR", "NEXT"}));
        close({"ENDFOR", "NEXT"});
        return std::move(s);
    }

    // Counts open loops rather than looking at the enclosing block, so an EXIT inside an IF inside
    // a loop is accepted.
    Block loop_body(std::vector<std::string_view> closers) {
        ++loops_;
        Block b = block(std::move(closers));
        --loops_;
        return b;
    }

    Statement assignment_or_call(Statement& s, const std::string& text) {
        const size_t eq = find_token(text, Token::Equal);
        if (eq != std::string::npos) {
            NodePtr left = parse_tree(std::string_view(text).substr(0, eq));
            // If the left side cannot be assigned to, such as a library function's result, the
            // whole line is tried as an expression instead.
            if (assignable(*left)) {
                s.kind = Kind::Assign;
                s.targets.push_back(target(left));
                s.exprs.push_back(value_of(std::string_view(text).substr(eq + 1)));
                return std::move(s);
            }
        }
        NodePtr e = expression(text);
        // Only calls may stand alone as a statement. A bare name, such as a stray ENDIF, is
        // refused here; other expressions need a leading =.
        if (e->kind != Node::Kind::Call && e->kind != Node::Kind::MethodCall)
            fail(rt::kErrSyntax, {}, "Unrecognized command verb.");
        note_calls(*e);
        s.exprs.push_back(std::move(e));
        return std::move(s);
    }

    void declarators(std::string_view list, Statement& s) {
        for (ListItem& item : parse_list(list)) {
            const Node& n = *item.node;
            const bool array = n.kind == Node::Kind::Subscript ||
                               (n.kind == Node::Kind::Call && n.builtin == nullptr);
            // DIMENSION requires bounds on each item, while LOCAL, PRIVATE and PUBLIC take plain
            // names as well.
            if (!array && (s.kind == Kind::Dimension || n.kind != Node::Kind::Name))
                syntax("a variable name is expected");
            if (array) {
                // One or two dimensions are allowed: a[2,3] passes, a[2,3,4] fails.
                if (n.args.size() > 2) fail(rt::kErrInvalidSubscript);
                for (const NodePtr& a : n.args) note_calls(*a);
                out_.arrays.push_back(n.name);
            }
            s.exprs.push_back(std::move(item.node));
        }
    }

    // Takes the node over, leaving the caller's pointer moved from. Calls are noted only in the
    // arguments, not for the target itself, so a(f(1)) = 5 notes f but does not list a as called.
    NodePtr target(NodePtr& n) {
        if (!assignable(*n)) syntax("a variable or property is expected");
        for (size_t i = 0; i < n->args.size(); ++i) note_calls(*n->args[i]);
        return std::move(n);
    }

    NodePtr value_of(std::string_view text) {
        NodePtr n = expression(text);
        note_calls(*n);
        return n;
    }
    NodePtr condition_of(std::string_view text) { return value_of(text); }

    // A bare name is an alias (SELECT orders, SET ORDER TO tag); else the value of an expression.
    void name_or_value(std::string_view text, Statement& s) {
        const std::vector<Lexeme> tokens = tokenize(text);
        // "SELECT orders" names the alias, while "SELECT (orders)" has more tokens and so is
        // evaluated as an expression.
        if (tokens.size() == 2 && tokens[0].token == Token::Name)
            s.names.push_back(tokens[0].text);
        else
            s.exprs.push_back(value_of(text));
    }

    // Walks the arguments too, so f(g(1)) notes both names. An array element read as a(1) may also
    // parse as a call, so a name can appear both here and in the arrays list.
    void note_calls(const Node& n) {
        if (n.kind == Node::Kind::Call && !n.builtin)
            calls_.push_back({n.name, current_->line, current_->text});
        for (const NodePtr& a : n.args) note_calls(*a);
    }

public:
    // Public because compile_script() moves it out after run(); after a failure it holds the calls
    // noted up to that point.
    std::vector<CalledName> calls_;

private:
    // Must not change during the run: current_ and the line reference held by statement() point
    // into it.
    std::vector<SourceLine> lines_;
    CompiledScript& out_;
    size_t at_ = 0;
    int depth_ = 0;
    int loops_ = 0;
    const SourceLine* current_ = nullptr;
};

}  // namespace

// A syntax failure during compiling is not thrown to the caller but comes back in fault, with its
// line and source, so the result must be checked for it before the body is used.
CompiledScript compile_script(std::string_view text) {
    CompiledScript out;
    Compiler c(source_lines(text), out);
    c.run();
    out.calls = std::move(c.calls_);
    return out;
}

}  // namespace expr

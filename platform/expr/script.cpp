// Script: running the compiled statements against a script environment.
#include "platform/expr/script.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "platform/expr/evaluator.h"
#include "platform/expr/failure.h"
#include "platform/expr/script_environment.h"
#include "platform/expr/script_statement.h"
#include "platform/runtime/call_stack.h"
#include "platform/runtime/case_blind.h"
#include "platform/runtime/codepage.h"
#include "platform/runtime/object.h"
#include "platform/runtime/procedures.h"
#include "platform/runtime/variables.h"

namespace expr {

namespace {

// Scripts running scripts deeper than this fail, so that a script calling
// itself cannot exhaust the stack.
constexpr int kMaxRunNesting = 16;
// Kept per thread, because each thread has its own stack to protect; only Nesting changes it.
thread_local int running_scripts = 0;

// The largest array a script may dimension.
constexpr double kMaxArrayCells = 16777216;

using Kind = Statement::Kind;

// The statement last started. It belongs to the caller of run_compiled, so it is still there for
// try_run when an exception has destroyed the Run.
struct Position {
    int line = 0;
    std::string source;
};

// One execution of a compiled script. go checks the called names, then block and statement walk
// the tree, and work that can fail runs inside attempt, which raises the fault at the statement's
// line. EXIT, LOOP and RETURN travel up as Flow values, not as exceptions. The code, arguments and
// position are held by reference and must outlive the run.
class Run {
public:
    Run(const CompiledScript& code, const ScriptContext& context,
        const std::vector<rt::Value>& args, Position& position)
        : code_(code),
          env_(context.environment ? *context.environment : neutral_, args.size()),
          tables_(context.tables),
          args_(args),
          position_(position) {
        // The context's names are locals before the first statement runs, so existing finds them
        // ahead of private and public variables of the same name.
        for (const auto& [name, value] : context.names) env_.declare_local(name, value);
    }

    rt::Value go() {
        // A text that did not compile can still be made into a Script; its fault is raised only
        // now, at the line where it was found. Continue then gives .T. without running any
        // statement.
        if (code_.fault) {
            attempt(code_.fault_line, code_.fault_source, [&] { throw Failure{*code_.fault}; });
            return rt::Value(true);
        }
        check_calls();
        block(code_.body);
        // Stays .T. unless a RETURN with an expression has set it.
        return result_;
    }

private:
    // Next goes on with the following statement, Exit and Loop are used up by the nearest loop,
    // and Return passes through every loop and block up to go.
    enum class Flow { Next, Exit, Loop, Return };

    // Runs body at the statement's line; a failure is raised there: Retry runs
    // body again, Continue gives false.
    template <class F>
    bool attempt(int line, const std::string& source, F&& body) {
        for (int tries = 0;; ++tries) {
            // The line is noted again before each try, so position_ names this statement whatever
            // was noted since the last one.
            note(line, source);
            try {
                body();
                return true;
            } catch (Failure& f) {
                // Only a Failure is turned into a raised fault; other exceptions pass through. If
                // raise returns anything but Continue, the body runs again.
                if (rt::raise(f.fault, std::source_location{}) == rt::Resolution::Continue)
                    return false;
                // Counting starts at 0, so with a limit of 3 the body runs four times before the
                // run is cancelled.
                if (tries >= rt::max_retries()) throw rt::CancelUnwind{};
            }
        }
    }
    template <class F>
    bool attempt(const Statement& s, F&& body) {
        return attempt(s.line, s.source, std::forward<F>(body));
    }

    // The line is kept twice: position_ serves try_run after the run has ended, the call stack
    // serves faults raised while it is going on.
    void note(int line, const std::string& source) {
        position_.line = line;
        position_.source = source;
        rt::call_stack::note_line(line, source);
    }

    // Every name called as a function or by DO is a registered procedure or an
    // array, before any statement runs.
    void check_calls() {
        // After Continue the check moves to the next name and the script still runs, so several
        // unknown names are raised one after another.
        for (const CalledName& c : code_.calls) {
            const bool known = rt::same_name(c.name, "PCOUNT") || rt::procedures().has(c.name) ||
                               declared_array(c.name) || env_.variable(c.name).has_value();
            if (!known)
                attempt(c.line, c.source, [&] { fail(rt::kErrFileNotFound, c.name + ".prg"); });
        }
    }
    // Looks at the arrays listed in the compiled code, so a declaration counts here although it
    // has not run yet.
    bool declared_array(const std::string& name) const {
        for (const std::string& a : code_.arrays)
            if (rt::same_name(a, name)) return true;
        return false;
    }

    rt::Value eval(const Node& n) { return Evaluator(env_, false).eval(n); }

    // A null condition counts as false; any other value that is not logical is an error and is not
    // converted.
    bool truth(const Node& n) {
        const rt::Value v = eval(n);
        if (v.kind() != rt::Kind::Logical && v.kind() != rt::Kind::Null)
            fail(rt::kErrOperandMismatch);
        return !v.is_null() && v.as_logical();
    }
    // A loop's condition; false also when its error was continued.
    bool holds(const Statement& s, const Node& n) {
        bool yes = false;
        return attempt(s, [&] { yes = truth(n); }) && yes;
    }

    // Throws when the context has no tables, so it must be called inside attempt. A script that
    // never touches a table runs without them.
    ScriptTables& tables() {
        if (!tables_) fail(rt::kErrNoTableOpen);
        return *tables_;
    }

    Flow block(const Block& b) {
        for (const Statement& s : b) {
            const Flow f = statement(s);
            // The rest of the block is skipped and the reason is handed up unchanged for the
            // enclosing loop to judge.
            if (f != Flow::Next) return f;
        }
        return Flow::Next;
    }

    Flow statement(const Statement& s) {
        switch (s.kind) {
            case Kind::If: {
                bool yes = false;
                // When the error in the condition is continued, neither branch runs.
                if (!attempt(s, [&] { yes = truth(*s.exprs[0]); })) return Flow::Next;
                // Both blocks are expected to exist, the second one empty when there is no ELSE.
                return block(s.blocks[yes ? 0 : 1]);
            }
            case Kind::Case:
                // Conditions are evaluated in order and only until one holds. A continued error
                // leaves the whole CASE, OTHERWISE included.
                for (size_t i = 0; i < s.exprs.size(); ++i) {
                    bool yes = false;
                    if (!attempt(s, [&] { yes = truth(*s.exprs[i]); })) return Flow::Next;
                    if (yes) return block(s.blocks[i]);
                }
                // One block more than there are conditions is the OTHERWISE block.
                return s.blocks.size() > s.exprs.size() ? block(s.blocks.back()) : Flow::Next;
            case Kind::While:
                while (holds(s, *s.exprs[0]))
                    if (loop(s.blocks[0])) break;
                // loop gives true for EXIT and RETURN alike. returned_ tells them apart, so a
                // RETURN leaves the outer loops too while an EXIT ends here.
                return returned_ ? Flow::Return : Flow::Next;
            case Kind::For:
                return for_loop(s);
            case Kind::ForEach:
                return for_each(s);
            case Kind::Scan:
                return scan(s);
            case Kind::Exit:
                return Flow::Exit;
            case Kind::Loop:
                return Flow::Loop;
            case Kind::Return:
                // A RETURN whose expression failed and was continued still ends the script, with
                // .T. as its result.
                if (!s.exprs.empty() && !attempt(s, [&] { result_ = eval(*s.exprs[0]); }))
                    result_ = rt::Value(true);
                returned_ = true;
                return Flow::Return;
            default:
                // The statement is retried as a whole: if STORE fails at its second target, Retry
                // evaluates the value again and assigns the first target once more.
                attempt(s, [&] { simple(s); });
                return Flow::Next;
        }
    }

    // The body of a loop; true when the loop ends here (EXIT or RETURN).
    bool loop(const Block& body) {
        const Flow f = block(body);
        // LOOP needs no case of its own: the block has already stopped, and false sends the caller
        // on to the next pass.
        return f == Flow::Exit || f == Flow::Return;
    }

    void simple(const Statement& s) {
        switch (s.kind) {
            case Kind::Parameters:
            case Kind::LParameters:
                for (size_t i = 0; i < s.names.size(); ++i) {
                    // A parameter without an argument gets .F.; arguments beyond the names are not
                    // assigned here. PARAMETERS makes private variables, LPARAMETERS locals.
                    rt::Value v = i < args_.size() ? args_[i] : rt::Value(false);
                    if (s.kind == Kind::Parameters)
                        frame_.declare(s.names[i], std::move(v));
                    else
                        env_.declare_local(s.names[i], std::move(v));
                }
                return;
            case Kind::Local:
            case Kind::Private:
            case Kind::Public:
            case Kind::Dimension:
                for (const NodePtr& d : s.exprs) declare(s.kind, *d);
                return;
            case Kind::Assign:
                assign(*s.targets[0], eval(*s.exprs[0]));
                return;
            case Kind::Store: {
                // Evaluated once for all targets, so a function call in the expression has its
                // effect only once.
                const rt::Value v = eval(*s.exprs[0]);
                for (const NodePtr& t : s.targets) assign(*t, v);
                return;
            }
            case Kind::Evaluate:
                eval(*s.exprs[0]);
                return;
            case Kind::Do: {
                Outcome r = try_do(s.names[0], s.with, env_);
                // try_do hands a fault back as a value; throwing it lets the surrounding attempt
                // raise it at the line of the DO.
                if (auto* f = std::get_if<rt::Fault>(&r)) throw Failure{std::move(*f)};
                return;
            }
            case Kind::Select:
                tables().select(name_or_value(s));
                return;
            case Kind::SetOrder:
                // SET ORDER without a name or expression passes 0.
                tables().set_order(s.names.empty() && s.exprs.empty() ? rt::Value(0)
                                                                      : name_or_value(s));
                return;
            case Kind::Go:
                // The comparison is exact, so the compiled name must be in upper case; any name
                // other than TOP goes to the bottom.
                if (!s.names.empty())
                    tables().go(
                        s.names[0] == "TOP" ? ScriptTables::Go::Top : ScriptTables::Go::Bottom, 0);
                else
                    tables().go(ScriptTables::Go::Record, whole(eval(*s.exprs[0])));
                return;
            case Kind::Skip:
                tables().skip(s.exprs.empty() ? 1 : whole(eval(*s.exprs[0])));
                return;
            case Kind::Seek:
                tables().seek(eval(*s.exprs[0]));
                return;
            case Kind::Locate:
                // The closure only refers to the statement, so locate must not keep it beyond the
                // run.
                tables().locate(condition(s, *s.exprs[0]));
                return;
            default:
                return;
        }
    }

    // A name written in the statement is passed as text and not looked up as a variable; only an
    // expression is evaluated.
    rt::Value name_or_value(const Statement& s) {
        return s.names.empty() ? eval(*s.exprs[0]) : rt::Value(s.names[0]);
    }

    static int64_t whole(const rt::Value& v) {
        if (!v.is_numeric() || v.is_null()) fail(rt::kErrDataTypeMismatch);
        // The cast drops the fraction toward zero, so SKIP 2.9 moves by 2.
        return static_cast<int64_t>(v.as_number());
    }

    // Runs its own attempt inside that of LOCATE, so a retry repeats the condition for the current
    // record and does not restart the search. nullopt tells locate that an error was continued,
    // which differs from a condition that is false.
    std::function<std::optional<bool>()> condition(const Statement& s, const Node& n) {
        return [this, &s, &n]() -> std::optional<bool> {
            bool yes = false;
            if (!attempt(s, [&] { yes = truth(n); })) return std::nullopt;
            return yes;
        };
    }

    Flow for_loop(const Statement& s) {
        rt::Value last, step(1.0, 0);
        // Limit and step are evaluated once, so later changes to their variables do not alter the
        // loop. The counter is assigned first, so the limit may already refer to it. A continued
        // error skips the loop.
        if (!attempt(s, [&] {
                assign_name(s.names[0], number(eval(*s.exprs[0])));
                last = number(eval(*s.exprs[1]));
                if (s.exprs.size() > 2) step = number(eval(*s.exprs[2]));
            }))
            return Flow::Next;
        for (;;) {
            bool more = false;
            if (!attempt(s, [&] {
                    // The counter is read back from its variable before each pass, so the body may
                    // change it; a value that is no longer a number raises an error.
                    const double at = number(*env_.variable(s.names[0])).as_number();
                    // A step of zero is treated as counting up. FOR 10 TO 1 with the default step
                    // runs no pass, since 10 <= 1 is false.
                    more = step.as_number() >= 0 ? at <= last.as_number() : at >= last.as_number();
                }))
                break;
            if (!more || loop(s.blocks[0])) break;
            if (!attempt(s, [&] {
                    const rt::Value at = number(*env_.variable(s.names[0]));
                    // The counter takes the larger count of decimals: 1 stepped by 0.25 becomes
                    // 1.25 with two decimals.
                    const int decimals = std::max(at.decimals(), step.decimals());
                    assign_name(s.names[0], rt::Value(at.as_number() + step.as_number(), decimals));
                }))
                break;
        }
        return returned_ ? Flow::Return : Flow::Next;
    }

    static rt::Value number(const rt::Value& v) {
        if (!v.is_numeric() || v.is_null()) fail(rt::kErrDataTypeMismatch);
        return v;
    }

    Flow for_each(const Statement& s) {
        // Shares ownership of the array, so it stays alive even if the body gives its variable
        // another value.
        rt::ArrayRef items;
        if (!attempt(s, [&] {
                // eval would take an array for its first element, hence whole_value.
                const rt::Value v = whole_value(*s.exprs[0]);
                if (v.kind() != rt::Kind::Array || v.is_null())
                    fail(rt::kErrNotAnArray, s.exprs[0]->name);
                items = v.as_array();
            }))
            return Flow::Next;
        // Elements count from 1. The count is asked again on each pass, so an array redimensioned
        // by the body is followed to its new end.
        for (size_t i = 1; i <= items->count(); ++i) {
            if (!attempt(s, [&] { assign_name(s.names[0], items->at(i)); })) break;
            if (loop(s.blocks[0])) break;
        }
        return returned_ ? Flow::Return : Flow::Next;
    }

    // A value as it is, an array not taken for its first element.
    rt::Value whole_value(const Node& n) {
        switch (n.kind) {
            case Node::Kind::Name:
            case Node::Kind::Variable:
                if (auto v = env_.variable(n.name)) return *v;
                return eval(n);
            case Node::Kind::Member:
            case Node::Kind::Qualified:
                return Evaluator(env_, false).property_value(n);
            default:
                return eval(n);
        }
    }

    Flow scan(const Statement& s) {
        // SCAN always starts at the top, whatever record was current before it.
        if (!attempt(s, [&] { tables().go(ScriptTables::Go::Top, 0); })) return Flow::Next;
        for (;;) {
            bool at_end = true;
            // The end is tested before the condition, so on an empty table neither the condition
            // nor the body runs.
            if (!attempt(s, [&] { at_end = tables().eof(); }) || at_end) break;
            // A record whose condition failed and was continued is passed over and the scan goes
            // on, unlike WHILE, which ends then.
            if (s.exprs.empty() || holds(s, *s.exprs[0]))
                if (loop(s.blocks[0])) break;
            bool moved = false;
            // LOOP in the body also arrives here, so it still moves to the next record.
            if (!attempt(s, [&] { moved = tables().skip(1); }) || !moved) break;
        }
        return returned_ ? Flow::Return : Flow::Next;
    }

    void declare(Kind kind, const Node& d) {
        // A plain name starts as .F.; any other node carries dimensions and starts as a new array.
        rt::Value initial(false);
        if (d.kind != Node::Kind::Name && d.kind != Node::Kind::Variable) {
            initial = rt::Value(dimensioned(d));
            if (kind == Kind::Dimension) {
                // DIMENSION on an existing array changes the size of that same array, so other
                // holders of it see the change; initial only supplies the rows and columns. A
                // variable holding something else is overwritten. The other declarations always
                // make a variable anew.
                if (rt::Value* v = existing(d.name)) {
                    if (v->kind() == rt::Kind::Array && !v->is_null()) {
                        const rt::Array& a = *initial.as_array();
                        v->as_array()->redimension(a.rows(), a.cols());
                    } else {
                        *v = std::move(initial);
                    }
                    return;
                }
            }
        }
        switch (kind) {
            case Kind::Local:
                env_.declare_local(d.name, std::move(initial));
                return;
            case Kind::Public:
                rt::variables().declare_public(d.name, std::move(initial));
                return;
            // PRIVATE comes here, and so does a DIMENSION whose name does not exist yet.
            default:
                frame_.declare(d.name, std::move(initial));
                return;
        }
    }

    rt::ArrayRef dimensioned(const Node& d) {
        // The second size stays 0 when only one subscript is written.
        size_t size[2] = {1, 0};
        double cells = 1;
        for (size_t i = 0; i < d.args.size(); ++i) {
            const rt::Value v = eval(*d.args[i]);
            if (!v.is_numeric() || v.is_null()) fail(rt::kErrInvalidSubscript);
            const double n = std::trunc(v.as_number());
            cells *= n;
            // cells is a double, so large sizes cannot wrap round: 5000 by 5000 gives 25000000 and
            // fails before anything is allocated. A size of 0.5 has been cut to 0 and fails too.
            if (n < 1 || cells > kMaxArrayCells) fail(rt::kErrInvalidSubscript);
            size[i] = static_cast<size_t>(n);
        }
        return std::make_shared<rt::Array>(size[0], size[1]);
    }

    // Locals hide private and public variables of the same name.
    rt::Value* existing(std::string_view name) {
        if (rt::Value* v = env_.local(name)) return v;
        return rt::variables().find(name);
    }

    // A value assigned to an array's name goes into every element.
    void assign_name(std::string_view name, rt::Value v) {
        if (rt::Value* at = existing(name)) {
            // An array given to an array's name is not spread over the elements but replaces the
            // variable's value, as does any value given to a null array.
            if (at->kind() == rt::Kind::Array && !at->is_null() && v.kind() != rt::Kind::Array) {
                rt::Array& a = *at->as_array();
                for (size_t i = 1; i <= a.count(); ++i) a.at(i) = v;
                return;
            }
            *at = std::move(v);
            return;
        }
        // An unknown name becomes a private variable in this run's frame.
        frame_.declare(name, std::move(v));
    }

    void assign(const Node& t, const rt::Value& v) {
        switch (t.kind) {
            case Node::Kind::Name:
            case Node::Kind::Variable:
                assign_name(t.name, v);
                return;
            case Node::Kind::Subscript:
            // In a(2) = 5 the parser cannot tell an array from a function and gives a Call, which
            // as a target can only mean an element.
            case Node::Kind::Call: {
                rt::Value* array = existing(t.name);
                if (!array) fail(rt::kErrVariableNotFound, rt::upper(t.name));
                element(*array, indexes(t, 0), t.name) = v;
                return;
            }
            case Node::Kind::Element:
                // property_value gives the array itself, so the write reaches the property's own
                // element. The subscripts start at args[1], after the property.
                element(Evaluator(env_, false).property_value(*t.args[0]), indexes(t, 1), t.name) =
                    v;
                return;
            case Node::Kind::Member:
                set_property(eval(*t.args[0]), t.args[0]->name, t.name, v);
                return;
            case Node::Kind::Qualified: {
                // As a target, x.name means a property of the object in the variable x; table
                // fields are not assigned this way.
                const auto owner = env_.variable(t.alias);
                if (!owner) fail(rt::kErrAliasNotFound, rt::upper(t.alias));
                set_property(*owner, t.alias, t.name, v);
                return;
            }
            default:
                fail(rt::kErrSyntax);
        }
    }

    std::vector<rt::Value> indexes(const Node& t, size_t first) {
        std::vector<rt::Value> at;
        for (size_t i = first; i < t.args.size(); ++i) at.push_back(eval(*t.args[i]));
        return at;
    }

    static void set_property(const rt::Value& object, std::string_view owner, std::string_view name,
                             const rt::Value& v) {
        // A false result means the object has no such property; the script cannot add one by
        // assigning to it.
        if (!object_of(object, owner)->set_property(name, v)) property_not_found(name);
    }

    const CompiledScript& code_;
    // Stands in when the context brings no environment. Members are built in the order they are
    // declared and env_ may refer to this one, so it has to come before env_.
    Environment neutral_;
    ScriptEnvironment env_;
    ScriptTables* tables_;
    const std::vector<rt::Value>& args_;
    Position& position_;
    // Holds the variables made by PRIVATE, by PARAMETERS and by assigning to an unknown name.
    rt::PrivateFrame frame_;
    rt::Value result_{true};
    // Set by RETURN and not cleared again, so each enclosing loop can see that it must end too.
    bool returned_ = false;
};

// Counts a run for as long as it lives, also when it ends by an exception. too_deep is asked after
// the run has counted itself, so 16 runs may be nested and the 17th is refused.
class Nesting {
public:
    Nesting() { ++running_scripts; }
    ~Nesting() { --running_scripts; }
    Nesting(const Nesting&) = delete;
    Nesting& operator=(const Nesting&) = delete;
    bool too_deep() const { return running_scripts > kMaxRunNesting; }
};

rt::Value run_compiled(const CompiledScript& code, const std::vector<rt::Value>& args,
                       const ScriptContext& context, Position& position) {
    // The script is entered as a program before the limits are checked, so that even a refused run
    // raises its fault under the script's own name.
    rt::ProgramScope scope{std::string(kScriptName)};
    const Nesting nesting;
    if (nesting.too_deep() || args.size() > kMaxScriptArguments) {
        rt::call_stack::note_line(1, {});
        const rt::Fault f = nesting.too_deep()
                                ? rt::Fault(rt::kErrSyntax, "Scripts are nested too deeply.")
                                : rt::Fault(rt::kErrInvalidArgument);
        // Raised outside attempt, so there is no retry: whatever raise returns, the refused run
        // gives .T.
        rt::raise(f, std::source_location{});
        return rt::Value(true);
    }
    return Run(code, context, args, position).go();
}

}  // namespace

struct Script::Compiled {
    CompiledScript code;
};

// The text is compiled once, here, and each run uses the same result. A fault found while
// compiling is stored in it and raised by go.
Script::Script(std::string_view text)
    : text_(text), compiled_(std::make_unique<Compiled>(Compiled{compile_script(text)})) {}
// The destructor and the moves are defined after Compiled because unique_ptr needs the complete
// type to delete it.
Script::~Script() = default;
Script::Script(Script&&) noexcept = default;
Script& Script::operator=(Script&&) noexcept = default;

rt::Value Script::run(const std::vector<rt::Value>& args, const ScriptContext& context) const {
    // Needed by run_compiled, but not read afterwards; errors take the normal way through
    // rt::raise.
    Position position;
    return run_compiled(compiled_->code, args, context, position);
}

std::variant<rt::Value, rt::Error> Script::try_run(const std::vector<rt::Value>& args,
                                                   const ScriptContext& context) const {
    Position position;
    try {
        // The trap is released on leaving the try block, before the handler below puts the error
        // together.
        rt::TryScope trap;
        return run_compiled(compiled_->code, args, context, position);
    } catch (const rt::RuntimeError& e) {
        // Copied because the caught exception is const and the line and source may have to be
        // replaced.
        rt::Error error = e.error();
        // An error inside a called procedure is reported at the script's line.
        if (!rt::same_name(error.method, kScriptName)) {
            error.line = position.line;
            error.source = position.source;
        }
        return error;
    }
}

}  // namespace expr

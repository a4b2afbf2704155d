// The filter and the key range that the pointer moves honour.
#include "platform/runtime/blanks.h"
#include "platform/runtime/settings.h"
#include "platform/table/record_environment.h"
#include "platform/table/table_file.h"

namespace table {

// Parses into a local first, so an expression that fails to parse leaves the previous filter in
// force. A blank expression removes the filter.
bool Table::set_filter(std::string_view expression, Where where) {
    return attempt<Ok>(where,
                       [&]() -> Result<Ok> {
                           if (rt::trim_blanks(expression).empty()) {
                               view_.filter.reset();
                               return Ok{};
                           }
                           auto parsed = expr::Expression::try_parse(expression);
                           if (auto* f = std::get_if<rt::Fault>(&parsed)) return *f;
                           view_.filter.emplace(std::move(std::get<expr::Expression>(parsed)));
                           return Ok{};
                       })
        .has_value();
}

std::string Table::filter() const {
    return view_.filter ? view_.filter->text() : std::string();
}

// Both bounds are turned into keys before the view is touched, so a fault in either leaves the
// earlier range as it was.
bool Table::set_key_range(const std::optional<KeyRange>& range, Where where) {
    return attempt<Ok>(where,
                       [&]() -> Result<Ok> {
                           if (!range) {
                               view_.range.reset();
                               return Ok{};
                           }
                           const IndexTag* tag = indexes_->order();
                           if (!tag)
                               return fault(err::kNoIndexOrder, {}, "Table has no index order set");
                           auto low = tag->sought_key(range->low, *codepage_);
                           if (auto* f = std::get_if<rt::Fault>(&low)) return *f;
                           auto high = tag->sought_key(range->high, *codepage_);
                           if (auto* f = std::get_if<rt::Fault>(&high)) return *f;
                           // The tag's name is kept with the range because the range counts only
                           // while that tag is the order: order_start and shows compare the names
                           // and ignore the range under another tag.
                           view_.range = KeyRange{tag->name(), range->low, range->high};
                           view_.low_key = std::move(std::get<std::string>(low));
                           view_.high_key = std::move(std::get<std::string>(high));
                           return Ok{};
                       })
        .has_value();
}

Result<std::optional<uint32_t>> Table::order_start(bool bottom) {
    const bool ranged = view_.range && view_.range->tag == indexes_->order()->name();
    // Only a walk up an ascending order can start at the low bound. The other starts take the
    // order's own end, and shows then passes over records until the range begins.
    if (bottom || !ranged || indexes_->descending()) return indexes_->top(bottom);
    auto s = indexes_->seek(view_.range->low, false, true);
    if (auto* f = std::get_if<rt::Fault>(&s)) return *f;
    return std::get<TableIndexes::Seek>(s).recno;
}

// Judges the record now in record_, so it must be loaded first. Without in_order_step the range is
// not tested; otherwise its sign gives the direction of the walk.
Result<Table::Shown> Table::shows(std::optional<int> in_order_step) {
    if (rt::settings().deleted && record_[0] == '*') return Shown::No;
    if (in_order_step && view_.range && view_.range->tag == indexes_->order()->name()) {
        const InRange at = place_in_range(indexes_->place_key(), view_);
        if (at != InRange::Within) {
            // Keys rise along an ascending order's steps forward.
            const bool rising = (*in_order_step > 0) != indexes_->descending();
            // With a range of 10 to 20 walked forward in a descending order, rising is false: 25
            // is Above and gives No, so the walk goes on, while 5 is Below and gives PastRange.
            const bool past = rising ? at == InRange::Above : at == InRange::Below;
            return past ? Shown::PastRange : Shown::No;
        }
    }
    if (!view_.filter) return Shown::Yes;
    RecordEnvironment env(header_, *codepage_);
    env.set_record(recno_, record_);
    auto v = view_.filter->try_evaluate(env);
    if (auto* f = std::get_if<rt::Fault>(&v)) return *f;
    const rt::Value& holds = std::get<rt::Value>(v);
    if (holds.kind() != rt::Kind::Logical)
        return fault(err::kDataTypeMismatch, filter(), "The filter does not give a logical value");
    // A null result hides the record, and is tested before the logical value is read.
    return !holds.is_null() && holds.as_logical() ? Shown::Yes : Shown::No;
}

}  // namespace table

// The open indexes of a table (see table_indexes.h).
#include "platform/table/table_indexes.h"

#include <algorithm>
#include <cctype>

#include "platform/files/files.h"
#include "platform/runtime/case_blind.h"
#include "platform/runtime/settings.h"
#include "platform/table/cdx_writer.h"
#include "platform/table/companion_names.h"
#include "platform/table/field_codec.h"
#include "platform/table/index_file.h"
#include "platform/table/names.h"
#include "platform/table/table_file.h"

namespace table {

struct TableIndexes::File {
    std::string path;
    bool structural = false;
    bool compound = true;
    std::vector<std::unique_ptr<IndexTag>> tags;
};

namespace {

rt::Fault damaged(const std::string& path, const std::string& reason) {
    return fault(err::kIndexDamaged, path,
                 "Index " + path + " does not match the table: " + reason +
                     ". Delete the index file and re-create the index");
}

bool valid_tag_name(std::string_view n) {
    if (n.empty() || n.size() > kMaxTagName || !std::isalpha(uint8_t(n[0]))) return false;
    return std::all_of(n.begin(), n.end(),
                       [](char c) { return std::isalnum(uint8_t(c)) || c == '_'; });
}

}  // namespace

TableIndexes::TableIndexes(Table& table) : table_(table), env_(table.header_, *table.codepage_) {}

TableIndexes::~TableIndexes() = default;

Result<Ok> TableIndexes::open_file(const std::string& path, bool structural) {
    for (const auto& f : files_)
        if (f->path == path) return fault(err::kInUse, path);
    auto read = files::read_file(path);
    if (auto* e = std::get_if<rt::Fault>(&read)) {
        if (e->number == err::kFileNotFound)
            return fault(err::kFileNotFound, path, "File does not exist: " + path);
        return *e;
    }
    std::string& bytes = std::get<std::string>(read);
    const bool compound = !rt::same_name(files::extension(path), "idx");
    auto parsed =
        compound ? IndexFile::parse_cdx(std::move(bytes)) : IndexFile::parse_idx(std::move(bytes));
    if (auto* f = fault_of(parsed)) return damaged(path, f->text());
    const IndexFile& index = std::get<IndexFile>(parsed);
    auto file = std::make_unique<File>();
    file->path = path;
    file->structural = structural;
    file->compound = compound;
    const std::string blank = blank_record(table_.header_);
    for (const IndexTagInfo& info : index.tags()) {
        std::string name = compound ? info.name : upper_name(files::stem(path));
        auto tag = std::make_unique<IndexTag>(name, info.header, env_, blank);
        auto entries = index.entries(info, tag->pad());
        if (auto* f = fault_of(entries)) return damaged(path, "tag " + name + ", " + f->text());
        auto& list = std::get<std::vector<IndexEntry>>(entries);
        for (const IndexEntry& e : list)
            if (e.recno == 0 || e.recno > table_.count_)
                return damaged(path, "tag " + name + " holds record " + std::to_string(e.recno) +
                                         " of " + std::to_string(table_.count_));
        if (tag->computable() && tag->header().for_expression.empty() && !tag->header().unique() &&
            list.size() != table_.count_)
            return damaged(path, "tag " + name + " holds " + std::to_string(list.size()) +
                                     " keys for " + std::to_string(table_.count_) + " records");
        tag->load(std::move(list));
        file->tags.push_back(std::move(tag));
    }
    files_.insert(structural ? files_.begin() : files_.end(), std::move(file));
    return Ok{};
}

IndexTag* TableIndexes::find(std::string_view name, File** owner) {
    for (auto& f : files_)
        for (auto& t : f->tags)
            if (rt::same_name(t->name(), name)) {
                if (owner) *owner = f.get();
                return t.get();
            }
    return nullptr;
}

std::vector<TagInfo> TableIndexes::tags() const {
    std::vector<TagInfo> out;
    for (const auto& f : files_)
        for (const auto& t : f->tags) {
            const TagHeader& h = t->header();
            std::string collation = h.collation_name();
            out.push_back({t->name(), f->path, f->structural, h.key_expression, h.for_expression,
                           h.descending, h.unique(), h.candidate(),
                           collation.empty() ? "MACHINE" : collation});
        }
    return out;
}

Result<Ok> TableIndexes::set_order(std::string_view name, std::optional<bool> descending) {
    if (order_) order_->order().set_descending(order_->header().descending);
    if (name.empty()) {
        order_ = nullptr;
        return Ok{};
    }
    IndexTag* t = find(name);
    if (!t) {
        order_ = nullptr;
        return fault(err::kTagNotFound, std::string(name),
                     "Index tag " + std::string(name) + " is not found");
    }
    order_ = t;
    order_->order().set_descending(descending.value_or(t->header().descending));
    return Ok{};
}

size_t TableIndexes::size() const {
    return order_ ? order_->order().size() : 0;
}

uint32_t TableIndexes::recno_at(size_t position) const {
    return order_->order().at(position).recno;
}

Result<std::optional<IndexEntry>> TableIndexes::entry_at(const IndexTag& tag, uint32_t recno,
                                                         std::string_view record, bool with_for) {
    env_.set_record(recno, record);
    return tag.entry_of(env_, recno, with_for);
}

Result<size_t> TableIndexes::position_of(uint32_t recno, std::string_view record) {
    const IndexOrder& o = order_->order();
    if (!order_->computable()) {
        for (size_t p = 0; p < o.size(); ++p)
            if (o.at(p).recno == recno) return p;
        return o.size();
    }
    auto e = entry_at(*order_, recno, record, false);
    if (auto* f = std::get_if<rt::Fault>(&e)) return *f;
    return o.next_position(**std::get_if<std::optional<IndexEntry>>(&e));
}

Result<SeekResult> TableIndexes::seek(const rt::Value& key, bool exact, bool near,
                                      std::string& sought) {
    if (!order_) return fault(err::kNoIndexOrder, {}, "Table has no index order set");
    auto k = order_->sought_key(key, *table_.codepage_);
    if (auto* f = std::get_if<rt::Fault>(&k)) return *f;
    sought = std::get<std::string>(k);
    return order_->order().seek(sought, exact, near, order_->pad());
}

bool TableIndexes::matches(size_t position, const std::string& sought, bool exact) const {
    const std::string& key = order_->order().at(position).key;
    if (!exact) return key.compare(0, sought.size(), sought) == 0;
    std::string padded = sought;
    padded.resize(key.size(), order_->pad());
    return key == padded;
}

Result<Ok> TableIndexes::check_change(uint32_t recno, std::string_view before,
                                      std::string_view after) {
    pending_.clear();
    for (auto& f : files_)
        for (auto& t : f->tags) {
            if (!t->evaluable()) {
                if (before != after) return t->refusal();
                continue;
            }
            std::optional<IndexEntry> b, a;
            if (!before.empty()) {
                auto r = entry_at(*t, recno, before);
                if (auto* e = std::get_if<rt::Fault>(&r)) return *e;
                b = std::move(std::get<std::optional<IndexEntry>>(r));
            }
            auto r = entry_at(*t, recno, after);
            if (auto* e = std::get_if<rt::Fault>(&r)) return *e;
            a = std::move(std::get<std::optional<IndexEntry>>(r));
            if (a == b) continue;
            if (!t->computable()) return t->refusal();
            if (t->header().candidate() && a && (!b || b->key != a->key)) {
                const auto& all = t->order().ascending();
                auto it = std::lower_bound(all.begin(), all.end(), IndexEntry{a->key, 0});
                if (it != all.end() && it->key == a->key)
                    return fault(err::kUniqueIndexViolated, t->name(),
                                 "Uniqueness of index " + t->name() + " is violated");
            }
            pending_.push_back({t.get(), f.get(), std::move(b), std::move(a)});
        }
    return Ok{};
}

Result<Ok> TableIndexes::record_changed(uint32_t, std::string_view, std::string_view) {
    std::vector<Change> changes = std::move(pending_);
    pending_.clear();
    std::vector<File*> touched;
    for (Change& c : changes) {
        if (c.tag->header().unique()) {
            // The first record of a key holds it; another may take over.
            if (auto r = rebuild(*c.tag); failed(r)) return r;
        } else {
            if (c.before) c.tag->order().remove(*c.before);
            if (c.after) c.tag->order().insert(std::move(*c.after));
        }
        if (std::find(touched.begin(), touched.end(), c.file) == touched.end())
            touched.push_back(c.file);
    }
    for (File* f : touched)
        if (auto r = save(*f); failed(r)) return r;
    return Ok{};
}

Result<Ok> TableIndexes::check_rewrite(bool zap) const {
    if (zap) return Ok{};
    for (const auto& f : files_)
        for (const auto& t : f->tags)
            if (!t->computable()) return t->refusal();
    return Ok{};
}

Result<Ok> TableIndexes::reload_orders() {
    for (auto& f : files_) {
        for (auto& t : f->tags) {
            if (table_.count_ == 0) {
                t->load({});
                t->order().set_descending(t.get() == order_ ? order_->order().descending()
                                                            : t->header().descending);
            } else if (auto r = rebuild(*t); failed(r)) {
                return r;
            }
        }
    }
    return Ok{};
}

Result<Ok> TableIndexes::table_rewritten() {
    if (auto r = reload_orders(); failed(r)) return r;
    for (auto& f : files_)
        if (auto r = save(*f); failed(r)) return r;
    return Ok{};
}

Result<std::vector<files::Placement>> TableIndexes::written_beside() {
    std::vector<files::Placement> set;
    for (const auto& f : files_) {
        auto bytes = bytes_of(*f);
        auto written = failed(bytes) ? Result<std::string>(std::get<rt::Fault>(bytes))
                                     : files::write_beside(f->path, std::get<std::string>(bytes));
        if (auto* e = std::get_if<rt::Fault>(&written)) {
            for (const files::Placement& p : set) (void)files::remove_file(p.from);
            return *e;
        }
        set.push_back({std::get<std::string>(written), f->path, {}});
    }
    return set;
}

Result<std::vector<IndexEntry>> TableIndexes::computed_entries(const IndexTag& tag) {
    std::vector<IndexEntry> out;
    out.reserve(table_.count_);
    std::string record;
    for (uint32_t n = 1; n <= table_.count_; ++n) {
        if (auto r = table_.read_record(n, record); failed(r)) return std::get<rt::Fault>(r);
        auto e = entry_at(tag, n, record);
        if (auto* f = std::get_if<rt::Fault>(&e)) return *f;
        if (auto& entry = std::get<std::optional<IndexEntry>>(e)) out.push_back(std::move(*entry));
    }
    return out;
}

Result<Ok> TableIndexes::rebuild(IndexTag& tag) {
    if (!tag.computable()) return tag.refusal();
    auto entries = computed_entries(tag);
    if (auto* f = std::get_if<rt::Fault>(&entries)) return *f;
    const bool descending = tag.order().descending();
    tag.order() = IndexOrder(std::move(std::get<std::vector<IndexEntry>>(entries)), descending,
                             tag.header().unique());
    return Ok{};
}

Result<Ok> TableIndexes::save(File& file) {
    auto bytes = bytes_of(file);
    if (auto* e = std::get_if<rt::Fault>(&bytes)) return *e;
    return files::write_file(file.path, std::get<std::string>(bytes));
}

Result<std::string> TableIndexes::bytes_of(const File& file) const {
    std::vector<TagContents> contents;
    for (const auto& t : file.tags)
        contents.push_back(
            {t->name(), t->header(), t->pad(), table_.count_, t->order().ascending()});
    auto bytes = file.compound ? build_cdx(contents) : build_idx(contents.front());
    if (auto* f = fault_of(bytes))
        return fault(err::kInvalidArgument, file.path,
                     "Index " + file.path + " cannot be written: " + f->reason);
    return std::move(std::get<std::string>(bytes));
}

Result<Ok> TableIndexes::create(const IndexRequest& request) {
    const bool single = !request.idx_path.empty();
    std::string path;
    File* file = nullptr;
    std::string name;
    if (single) {
        path = files::default_extension(request.idx_path, "idx");
        name = upper_name(files::stem(path));
        for (const auto& f : files_)
            if (f->path == path) return fault(err::kInUse, path);
        if (rt::settings().safety && files::exists(path))
            return fault(err::kFileExists, path, "File " + path + " already exists");
    } else {
        name = upper_name(request.tag);
        if (!valid_tag_name(name))
            return fault(err::kInvalidArgument, request.tag, "Invalid tag name: " + request.tag);
        if (!table_.exclusive_)
            return fault(err::kExclusiveNeeded, table_.path_, "File must be opened exclusively");
        path = structural_index_path(table_.path_);
        if (!files_.empty() && files_.front()->structural) {
            file = files_.front().get();
            path = file->path;
        } else if (rt::settings().safety && files::exists(path)) {
            return fault(err::kFileExists, path, "File " + path + " already exists");
        }
    }
    TagHeader h;
    h.key_expression = request.expression;
    h.for_expression = request.for_expression;
    h.descending = request.descending;
    if (request.unique || request.candidate) h.options |= tag_option::kUnique;
    if (request.candidate) h.options |= tag_option::kCandidate;
    if (!request.for_expression.empty()) h.options |= tag_option::kForClause;
    if (!expressions_fit(h.key_expression, h.for_expression))
        return fault(err::kInvalidArgument, name,
                     "The expressions of tag " + name + " are too long");
    std::string sample = blank_record(table_.header_);
    if (table_.count_)
        if (auto r = table_.read_record(1, sample); failed(r)) return r;
    auto made = IndexTag::create(name, h, env_, sample);
    if (auto* f = std::get_if<rt::Fault>(&made)) return *f;
    auto tag = std::move(std::get<std::unique_ptr<IndexTag>>(made));
    auto entries = computed_entries(*tag);
    if (auto* f = std::get_if<rt::Fault>(&entries)) return *f;
    auto& list = std::get<std::vector<IndexEntry>>(entries);
    const size_t keys = list.size();
    tag->order() = IndexOrder(std::move(list), h.descending, h.unique());
    if (request.candidate && tag->order().size() != keys)
        return fault(err::kUniqueIndexViolated, name,
                     "Uniqueness of index " + name + " is violated");

    IndexTag* made_tag = tag.get();
    if (file) {
        File* holder = nullptr;
        if (IndexTag* old = find(name, &holder); old && holder == file) {
            if (rt::settings().safety)
                return fault(err::kFileExists, name, "Tag " + name + " already exists");
            auto it = std::find_if(file->tags.begin(), file->tags.end(),
                                   [&](const auto& t) { return t.get() == old; });
            std::unique_ptr<IndexTag> kept = std::move(*it);
            *it = std::move(tag);
            if (auto r = save(*file); failed(r)) {
                *it = std::move(kept);
                return r;
            }
            if (order_ == old) order_ = nullptr;
        } else {
            file->tags.push_back(std::move(tag));
            if (auto r = save(*file); failed(r)) {
                file->tags.pop_back();
                return r;
            }
        }
    } else {
        auto fresh = std::make_unique<File>();
        fresh->path = path;
        fresh->structural = !single;
        fresh->compound = !single;
        fresh->tags.push_back(std::move(tag));
        if (auto r = save(*fresh); failed(r)) return r;
        if (!single) {
            if (auto r = table_.set_index_flag(true); failed(r)) {
                (void)files::remove_file(path);  // the flag's fault is the one to report
                return r;
            }
        }
        files_.insert(single ? files_.end() : files_.begin(), std::move(fresh));
    }
    return set_order(made_tag->name(), std::nullopt);
}

void TableIndexes::close_files() {
    for (size_t i = files_.size(); i-- > 0;) {
        if (files_[i]->structural) continue;
        for (const auto& t : files_[i]->tags)
            if (t.get() == order_) order_ = nullptr;
        files_.erase(files_.begin() + std::ptrdiff_t(i));
    }
}

Result<Ok> TableIndexes::remove_file(size_t index) {
    File& f = *files_[index];
    if (f.structural)
        if (auto r = table_.set_index_flag(false); failed(r)) return r;
    if (auto r = files::remove_file(f.path); failed(r) && files::exists(f.path)) return r;
    for (const auto& t : f.tags)
        if (t.get() == order_) order_ = nullptr;
    files_.erase(files_.begin() + std::ptrdiff_t(index));
    return Ok{};
}

Result<Ok> TableIndexes::delete_tag(std::string_view name) {
    File* file = nullptr;
    IndexTag* tag = find(name, &file);
    if (!tag || !file->compound)
        return fault(err::kTagNotFound, std::string(name),
                     "Index tag " + std::string(name) + " is not found");
    if (!table_.exclusive_)
        return fault(err::kExclusiveNeeded, table_.path_, "File must be opened exclusively");
    if (file->tags.size() == 1) {
        auto at = std::find_if(files_.begin(), files_.end(),
                               [&](const auto& f) { return f.get() == file; });
        return remove_file(size_t(at - files_.begin()));
    }
    auto it = std::find_if(file->tags.begin(), file->tags.end(),
                           [&](const auto& t) { return t.get() == tag; });
    std::unique_ptr<IndexTag> kept = std::move(*it);
    file->tags.erase(it);
    if (auto r = save(*file); failed(r)) {
        file->tags.push_back(std::move(kept));
        return r;
    }
    if (order_ == tag) order_ = nullptr;
    return Ok{};
}

Result<Ok> TableIndexes::delete_all_tags() {
    if (!table_.exclusive_)
        return fault(err::kExclusiveNeeded, table_.path_, "File must be opened exclusively");
    if (!files_.empty() && files_.front()->structural) return remove_file(0);
    // A flag without its file (the table opened after a failed release).
    if (table_.header_.has_structural_index()) return table_.set_index_flag(false);
    return Ok{};
}

std::vector<std::string> TableIndexes::verify() {
    std::vector<std::string> problems;
    for (const auto& f : files_) {
        auto read = files::read_file(f->path);
        if (auto* e = std::get_if<rt::Fault>(&read)) {
            problems.push_back(f->path + ": " + e->message);
            continue;
        }
        std::string& bytes = std::get<std::string>(read);
        auto parsed = f->compound ? IndexFile::parse_cdx(std::move(bytes))
                                  : IndexFile::parse_idx(std::move(bytes));
        if (auto* e = fault_of(parsed)) {
            problems.push_back(f->path + ": " + e->text());
            continue;
        }
        const IndexFile& index = std::get<IndexFile>(parsed);
        if (index.tags().size() != f->tags.size())
            problems.push_back(f->path + ": the file holds " + std::to_string(index.tags().size()) +
                               " tags, " + std::to_string(f->tags.size()) + " are open");
        for (const auto& t : f->tags) {
            const std::string label = f->path + " tag " + t->name();
            auto info = std::find_if(index.tags().begin(), index.tags().end(), [&](const auto& i) {
                return !f->compound || rt::same_name(i.name, t->name());
            });
            if (info == index.tags().end()) {
                problems.push_back(label + ": missing from the file");
                continue;
            }
            if (!t->computable()) {
                problems.push_back(label + ": cannot be verified, " + t->problem());
                continue;
            }
            auto held = index.entries(*info, t->pad());
            if (auto* e = fault_of(held)) {
                problems.push_back(label + ": " + e->text());
                continue;
            }
            auto computed = computed_entries(*t);
            if (auto* e = std::get_if<rt::Fault>(&computed)) {
                problems.push_back(label + ": " + e->message);
                continue;
            }
            IndexOrder fresh(std::move(std::get<std::vector<IndexEntry>>(computed)), false,
                             t->header().unique());
            if (auto d =
                    first_difference(std::get<std::vector<IndexEntry>>(held), fresh.ascending()))
                problems.push_back(label + ": " + *d);
        }
    }
    return problems;
}

}  // namespace table

// Copies of records as bytes: reading one with its memo blocks, appending
// one to another table, and the laying of fields between two layouts that
// these and copy share.
#include "platform/table/record_copy.h"

#include "platform/table/field_codec.h"
#include "platform/table/record_bytes.h"
#include "platform/table/table_file.h"

namespace table {

// Pairs follow the order of to's fields; those without a namesake in from are left out. The pairs
// point into both headers' field lists, so neither list may be changed or destroyed while the map
// is in use.
std::vector<FieldMap> fields_by_name(const Header& from, const Header& to) {
    std::vector<FieldMap> map;
    for (const Field& f : to.fields) {
        if (f.type == '0' || f.system()) continue;
        if (const int i = from.find(f.name); i >= 0) map.push_back({&from.fields[size_t(i)], &f});
    }
    return map;
}

// Starts from a blank record, so fields outside the map keep their blank values. Memo fields
// receive from's block numbers as they stand, which mean nothing in another memo file: a caller
// writing to another table must replace them, as insert_copy does.
std::string mapped_record(const Header& from, std::string_view record, const Header& to,
                          const std::vector<FieldMap>& map) {
    std::string out = blank_record(to);
    put_bytes(out, 0, record.substr(0, 1));
    for (const FieldMap& m : map) {
        // Bytes are laid from the field's left edge without conversion. A narrower source leaves
        // the rest blank; a wider one is refused whole by put_field_bytes, not cut, and the field
        // stays blank.
        put_field_bytes(out, *m.to, field_bytes(*m.from, record));
        // The null and varlength bits lie outside the field's own bytes, and their positions can
        // differ between the layouts, so each is read by from's number and set by to's.
        set_nullflag_bit(to, out, m.to->null_bit, nullflag_bit(from, record, m.from->null_bit));
        set_nullflag_bit(to, out, m.to->varlength_bit,
                         nullflag_bit(from, record, m.from->varlength_bit));
    }
    return out;
}

// The memo fields a read of the record with memos reads, in the same order,
// so that a copy meets the fault that read would.
bool Table::read_copy(RecordCopy& out, Where where) {
    return attempt<Ok>(where,
                       [&]() -> Result<Ok> {
                           // Only the address is kept, so the copy is usable only while this
                           // table's header lives unchanged.
                           out.header = &header_;
                           out.record = record_;
                           // The same RecordCopy can be filled again; memos of an earlier record
                           // must not remain.
                           out.memos.clear();
                           for (size_t i = 0; i < header_.fields.size(); ++i) {
                               const Field& f = header_.fields[i];
                               if (f.system() || f.type == '0' || !f.in_memo_file() ||
                                   is_null(header_, f, record_))
                                   continue;
                               const uint32_t block = memo_block(f, record_);
                               // Block 0 means no memo. Testing it before memo_ lets a record with
                               // only empty memos be copied even when the memo file is absent.
                               if (block == 0) continue;
                               if (!memo_)
                                   return fault(err::kMemoInvalid, path_,
                                                "Memo file is missing or is invalid");
                               auto b = memo_->read(block);
                               if (auto* e = std::get_if<rt::Fault>(&b)) {
                                   e->message += " (record " + std::to_string(recno_) + ", field " +
                                                 f.name + ")";
                                   return *e;
                               }
                               // The field's index in this header goes with the block, and
                               // insert_copy matches memos to fields by it.
                               out.memos.emplace_back(i, std::move(std::get<MemoBlock>(b)));
                           }
                           return Ok{};
                       })
        .has_value();
}

bool Table::insert_copy(const RecordCopy& copy, Where where) {
    return attempt<Ok>(where,
                       [&]() -> Result<Ok> {
                           if (auto r = check_writable(); failed(r)) return r;
                           const Header& from = *copy.header;
                           const std::vector<FieldMap> map = fields_by_name(from, header_);
                           // Every pair is checked before any memo is stored, so a mismatch
                           // returns with neither the memo file nor the table touched by this
                           // copy.
                           for (const FieldMap& m : map)
                               if (m.from->type != m.to->type || m.from->width != m.to->width ||
                                   m.from->decimals != m.to->decimals ||
                                   m.from->nullable() != m.to->nullable() ||
                                   m.from->binary() != m.to->binary())
                                   return fault(err::kDataTypeMismatch, m.to->name,
                                                "Data type mismatch: " + m.to->name);
                           std::string record = mapped_record(from, copy.record, header_, map);
                           // An append writes a mark of its own kind only.
                           record[0] = copy.record.starts_with('*') ? '*' : ' ';
                           std::vector<bool> given(header_.fields.size(), false);
                           for (const FieldMap& m : map) {
                               // The pointer difference is the field's index in header_. Only
                               // autoincrement fields with a non-null source value are marked as
                               // given.
                               given[size_t(m.to - header_.fields.data())] =
                                   m.to->autoincrement() && !is_null(from, *m.from, copy.record);
                               if (!m.to->in_memo_file()) continue;
                               uint32_t block = 0;
                               for (const auto& [field, b] : copy.memos) {
                                   // Comparing addresses works because the map was built from this
                                   // same header object, so both sides point into one field list.
                                   if (&from.fields[field] != m.from) continue;
                                   // Memos are stored before the record is appended, since the
                                   // record must carry their new block numbers. A fault here
                                   // returns with no record appended.
                                   auto stored = store_memo(b.type, b.data);
                                   if (auto* e = std::get_if<rt::Fault>(&stored)) return *e;
                                   block = std::get<uint32_t>(stored);
                               }
                               // Runs even when the copy holds no memo for the field: block is
                               // then 0, which overwrites the source's block number brought over
                               // by mapped_record.
                               set_memo_block(*m.to, record, block);
                           }
                           return append_record(std::move(record), given);
                       })
        .has_value();
}

}  // namespace table

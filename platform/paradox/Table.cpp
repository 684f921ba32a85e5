#include "platform/paradox/Table.h"

#include <algorithm>
#include <cctype>

namespace paradox {

const char* fieldTypeName(FieldType t)
{
    switch (t) {
    case FieldType::Alpha: return "alpha";
    case FieldType::Date: return "date";
    case FieldType::Short: return "short";
    case FieldType::Long: return "long";
    case FieldType::Currency: return "currency";
    case FieldType::Number: return "number";
    case FieldType::Logical: return "logical";
    case FieldType::Memo: return "memo";
    case FieldType::Blob: return "blob";
    case FieldType::FormattedMemo: return "fmemo";
    case FieldType::OLE: return "ole";
    case FieldType::Graphic: return "graphic";
    case FieldType::Time: return "time";
    case FieldType::Timestamp: return "timestamp";
    case FieldType::AutoInc: return "autoinc";
    case FieldType::BCD: return "bcd";
    case FieldType::Bytes: return "bytes";
    }
    return "unknown";
}

class TableImpl {
public:
    std::string path;
    std::vector<FieldInfo> fields;
    std::string tableName;
};

Table::Table(std::unique_ptr<TableImpl> impl) : impl_(std::move(impl)) {}
Table::~Table() = default;

std::unique_ptr<Table> Table::open(const std::string& path, bool)
{
    throw fileError("Cannot open the table (engine not built yet)", path);
}

const std::string& Table::path() const { return impl_->path; }
const std::vector<FieldInfo>& Table::fields() const { return impl_->fields; }

int Table::findField(std::string_view name) const
{
    for (size_t i = 0; i < impl_->fields.size(); ++i) {
        const std::string& f = impl_->fields[i].name;
        if (f.size() == name.size()
            && std::equal(f.begin(), f.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a))
                       == std::tolower(static_cast<unsigned char>(b));
               }))
            return static_cast<int>(i);
    }
    return -1;
}

uint32_t Table::recordCount() const { return 0; }
Value Table::value(uint32_t, int) const { throw fileError("Record out of range", impl_->path); }
void Table::deleteRecord(uint32_t) { throw fileError("Record out of range", impl_->path); }
int Table::versionId() const { return 0; }
int Table::codePage() const { return 0; }
int Table::keyFieldCount() const { return 0; }
const std::string& Table::tableName() const { return impl_->tableName; }

} // namespace paradox

#include "platform/paradox/TableImpl.h"

namespace paradox {

void TableImpl::deleteRecord(uint32_t row)
{
    throw fileError("Record " + std::to_string(row) + " cannot be deleted yet", path);
}

} // namespace paradox

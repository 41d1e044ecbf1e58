/*
 * Keeps each pending entry twice: in a vector for first-seen order and in a hash set that turns
 * away repeats; reset empties both.
 */
#include "services/cloud/udf_catalogue.h"

#include <QHashFunctions>

namespace zuvo {

size_t qHash(const UdfCatalogueEntry &e, size_t seed)
{
    return qHashMulti(seed, e.parentTable, e.parentGuid, e.udfName, e.udfValue);
}

void UdfCatalogue::add(const UdfCatalogueEntry &entry)
{
    if (m_seen.contains(entry))
        return;
    m_seen.insert(entry);
    m_entries.push_back(entry);
}

void UdfCatalogue::reset()
{
    m_entries.clear();
    m_seen.clear();
}

} // namespace zuvo

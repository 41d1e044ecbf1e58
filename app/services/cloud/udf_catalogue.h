#pragma once
// The user-defined field catalogue gathered while field values are written and stored once per
// sync (udf_descriptions): each (parent table, parent GUID, field name, value) once, in order seen.

#include <QSet>
#include <QString>
#include <vector>

namespace zuvo {

struct UdfCatalogueEntry
{
    QString parentTable;
    QString parentGuid;
    QString udfName;
    QString udfValue;
    bool operator==(const UdfCatalogueEntry &) const = default;
};
size_t qHash(const UdfCatalogueEntry &entry, size_t seed = 0);

class UdfCatalogue
{
public:
    void add(const UdfCatalogueEntry &entry);
    const std::vector<UdfCatalogueEntry> &entries() const { return m_entries; }
    bool isEmpty() const { return m_entries.empty(); }
    void reset();

private:
    std::vector<UdfCatalogueEntry> m_entries;
    QSet<UdfCatalogueEntry> m_seen;
};

} // namespace zuvo

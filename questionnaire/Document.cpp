#include "Document.h"

namespace orvalis {

Document documentDUnePage(const Page &page, const QString &titre)
{
    return {titre, false, [page](const Feuille &) { return QList<Page>{page}; }};
}

Page pageDeLignes(const QStringList &lignes)
{
    Page page;
    for (const QString &ligne : lignes)
        page.append(ligne.isEmpty() ? Instruction() : Instruction{Element(ligne)});
    return page;
}

} // namespace orvalis

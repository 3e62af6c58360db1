/*
 * Wraps a ready page, or a function giving lines of text, as a Document whose pages are made only
 * when it is called with a sheet.
 */
#include "Document.h"

namespace orvalis {

Document documentDUnePage(const Page &page, const QString &titre)
{
    // The lambda keeps its own copy of the page, so the caller's may be gone by then.
    return {titre, false, [page](const Feuille &) { return QList<Page>{page}; }};
}

Page pageDeLignes(const QStringList &lignes)
{
    Page page;
    for (const QString &ligne : lignes)
        page.append(ligne.isEmpty() ? Instruction() : Instruction{Element(ligne)});
    return page;
}

Document documentDeLignes(const QString &titre, bool paysage,
                          std::function<QList<QStringList>(const Feuille &)> pagesDeLignes)
{
    return {titre, paysage, [pagesDeLignes = std::move(pagesDeLignes)](const Feuille &feuille) {
                QList<Page> pages;
                for (const QStringList &page : pagesDeLignes(feuille))
                    pages << pageDeLignes(page);
                return pages;
            }};
}

} // namespace orvalis

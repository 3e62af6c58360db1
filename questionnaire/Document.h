#pragma once

#include "Impression.h"

#include <QStringList>

#include <functional>

namespace orvalis {

// A printed page: one print statement per line, laid out as on the screen.
using Page = QList<Instruction>;

// A sheet of paper as the page's font fills it: lines down, characters across.
struct Feuille
{
    int lignes = 0;
    int colonnes = 0;
};

// What goes on paper as one page or more, laid out once the sheet is known:
// the printer's paper and a PDF's differ, and a long table must get as many
// pages as it needs on each.
struct Document
{
    QString titre;        // a PDF file's title
    bool paysage = false; // the sheet turned, for a wide table
    std::function<QList<Page>(const Feuille &)> pages;
};

// The same page on any sheet.
Document documentDUnePage(const Page &page, const QString &titre);

// Lines of text, each its own print statement; an empty one is a blank line.
Page pageDeLignes(const QStringList &lignes);

// A document of pages of text, laid out as lines once the sheet is known.
Document documentDeLignes(const QString &titre, bool paysage,
                          std::function<QList<QStringList>(const Feuille &)> pagesDeLignes);

} // namespace orvalis

#pragma once

#include <QString>

namespace orvalis {

struct TexteSansHtml
{
    QString texte;
    bool imagesOtees = false; // an <img> was dropped
};

// The plain text of an HTML fragment: tags dropped, entities (named and
// numeric) decoded, line breaks and runs of blanks as one blank, blanks at
// either end dropped.
TexteSansHtml texteDeHtml(const QString &html);

} // namespace orvalis

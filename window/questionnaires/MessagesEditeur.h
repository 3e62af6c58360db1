#pragma once

#include <QString>

namespace orvalis {

// The title of the questionnaire editor's messages and questions.
inline const QString titreMessagesEditeur = QStringLiteral("Orvalis: questionnaire");

// A reason given by another part of the program, ended as a sentence.
inline QString enPhrase(const QString &raison)
{
    const QStringView fins = u".!?…";
    return !raison.isEmpty() && fins.contains(raison.back()) ? raison : raison + u'.';
}

} // namespace orvalis

#pragma once

#include "Adaptations.h"

#include <optional>

namespace orvalis {

// The reading aids of one settings file, as one teacher's window changes
// them while another window (another teacher, another computer on a shared
// file) may change them too. Saving reads the file again just before
// writing and keeps what the other changed: only the default and the pupils
// that this window changed since it read the file are written over it. When
// the other changed one of those meanwhile, nothing is written and a French
// message says so.
class FichierAdaptations
{
public:
    explicit FichierAdaptations(QString fichierIni);

    // The file as read last, or as written last by this object.
    const Adaptations &lues() const { return m_lues; }
    const Adaptations &relire();
    // Saves `voulues`, which is lues() with this window's changes. True when
    // written; lues() then holds the file as written, the other's changes
    // included. False with a French reason otherwise; lues() then holds the
    // file as it is now, when it could be read.
    bool enregistrer(const Adaptations &voulues, QString &raison);

    // `actuelles` with the changes from `lues` to `voulues` made, or nothing
    // when the file changed one of them meanwhile; `enConflit` then names
    // them ("(tous les autres élèves)" for the default).
    static std::optional<Adaptations> fusionner(const Adaptations &lues, const Adaptations &voulues,
                                                const Adaptations &actuelles, QStringList &enConflit);

private:
    QString m_fichierIni;
    Adaptations m_lues;
};

// Whether this account may rewrite the settings file: the rewrite puts a new
// file in the old one's place, so the file and its folder must both let it
// write. A file not there yet needs its folder only.
bool reecrivable(const QString &fichierIni);

} // namespace orvalis

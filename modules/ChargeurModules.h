#pragma once

#include <QFunctionPointer>
#include <QString>

namespace orvalis {

// The program's modules: the parts whose Qt libraries the name dialog would
// otherwise wait for (printing, the record book's chart, the voice). Each is
// liborvalis_NAME.so in lib/orvalis/modules beside the program's bin folder,
// loaded at its first use and kept until the end.
class ChargeurModules
{
public:
    // The function `symbole` of the module `nom` ("impression"); null when the
    // module cannot be loaded or lacks it, with Qt's reason in `erreur`.
    static QFunctionPointer fonction(const QString &nom, const char *symbole, QString &erreur);

    // The folder the modules are looked for in; another one for a test's own.
    static QString dossier();
    static void placerDossier(const QString &dossier);
};

} // namespace orvalis

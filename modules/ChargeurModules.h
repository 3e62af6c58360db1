#pragma once

#include <QObject>
#include <QString>

namespace orvalis {

// The program's modules: the parts whose Qt libraries the name dialog would
// otherwise wait for (printing, the record book's chart, the voice). Each is
// a Qt plugin, liborvalis_NAME.so in the modules' folder beside the program's
// bin folder (ORVALIS_DOSSIER_MODULES, modules/CMakeLists.txt), loaded at its
// first use and kept until the end. What a module offers is an interface
// declared once, in a header that the module and its loader both include
// (InterfaceImpression.h...), so that the compiler checks both sides against
// it; its IID names its version, so that a module built for another version
// is refused instead of called.
class ChargeurModules
{
public:
    // The module `nom` ("impression") as its `Interface`; null when the
    // module cannot be loaded or does not implement that interface, with Qt's
    // reason (or ours) in `erreur`.
    template <class Interface>
    static Interface *module(const QString &nom, QString &erreur)
    {
        return qobject_cast<Interface *>(instance(nom, qobject_interface_iid<Interface *>(), erreur));
    }

    // The folder the modules are looked for in; another one for a test's own.
    static QString dossier();
    static void placerDossier(const QString &dossier);

private:
    // The module's one object, when it implements the interface `iid`.
    static QObject *instance(const QString &nom, const char *iid, QString &erreur);
};

} // namespace orvalis

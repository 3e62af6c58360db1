#pragma once

#include <QByteArray>
#include <QSettings>
#include <QTemporaryFile>

#include <memory>

namespace orvalis {

// QSettings parses files only: a private copy of some bytes for it to parse,
// the bytes of a settings file as read once and checked, or as they are
// about to be written. A file changed meanwhile cannot make them differ.
class CopieIni
{
public:
    explicit CopieIni(const QByteArray &octets);

    // Whether the copy could be written; nothing can be read otherwise.
    bool ecrite() const { return m_ecrite; }
    QString chemin() const { return m_copie.fileName(); }
    // The copy parsed, once ecrite().
    QSettings &ini();

private:
    QTemporaryFile m_copie;
    bool m_ecrite = false;
    std::unique_ptr<QSettings> m_ini;
};

} // namespace orvalis

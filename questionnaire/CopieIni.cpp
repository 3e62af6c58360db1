/*
 * Puts the bytes in a temporary file at construction, then builds one QSettings over it on first
 * use.
 */
#include "CopieIni.h"

namespace orvalis {

CopieIni::CopieIni(const QByteArray &octets)
{
    m_ecrite = m_copie.open() && m_copie.write(octets) == octets.size() && m_copie.flush();
    m_copie.close();
}

QSettings &CopieIni::ini()
{
    if (!m_ini)
        m_ini = std::make_unique<QSettings>(m_copie.fileName(), QSettings::IniFormat);
    return *m_ini;
}

} // namespace orvalis

/*
 * Checks how mount entries turn into the named volumes a pupil can pick, and how those entries are
 * read from mountinfo text. Most checks hand made-up entries to volumesVisibles, together with a
 * home folder and a user name, and compare the whole resulting list, so order counts as much as
 * content. Others parse a sample text with lireInfosMontage and pass the result on to the same
 * filter, or ask the running machine through volumesDuSysteme. The tests share nothing but one
 * constant path and can run in any order.
 */
#include "Volume.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace orvalis;

// Lets the data table store an entry in a column and QFETCH take it out again. The macro
// specialises a Qt template, so it stays outside the orvalis namespace.
Q_DECLARE_METATYPE(PointDeMontage)

namespace orvalis {
// QCOMPARE finds this overload through the namespace of Volume, so it must stay in orvalis. A
// failed list comparison then prints the differing volumes as "name -> path". The returned buffer
// is allocated on the heap and Qt Test frees it.
char *toString(const Volume &v)
{
    return QTest::toString(v.nom + u" -> "_s + v.racine);
}
} // namespace orvalis

// Which mount entries become drives of the drive list, and by which names.
class TestVolumes : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs this slot with montage by the _data suffix, and runs montage once for each row
    // added here.
    void montage_data();
    void montage();
    void ordreEtDoublons();
    void infosMontage();
    void infosMontageSysteme();
};

// The rows below spell out paths under this folder, and the calls pass the user name zoe beside
// it, so these must change together.
static const QString personnel = u"/home/zoe"_s;

void TestVolumes::montage_data()
{
    QTest::addColumn<PointDeMontage>("montage");
    QTest::addColumn<QString>("nom"); // "" when the list leaves it out

    // Arguments follow the field order of PointDeMontage: device number, root inside the file
    // system, mount path, type, source, label. The second is "/" when the whole file system is
    // mounted, and a subfolder for a bind mount.
    const auto m = [](const char *dev, const char *racine, const char *chemin, const char *type,
                      const char *source, const char *etiquette = "") {
        return PointDeMontage{QString::fromUtf8(dev), QString::fromUtf8(racine), QString::fromUtf8(chemin),
                              QString::fromUtf8(type), QString::fromUtf8(source), QString::fromUtf8(etiquette)};
    };
    // A label wins over the folder name; the next row has the same stick without one and falls
    // back on the last part of its path, 3A1F-0C2B.
    QTest::addRow("stick with a label") << m("8:17", "/", "/media/zoe/3A1F-0C2B", "vfat", "/dev/sdb1", "TEXTES CM1")
                                        << u"TEXTES CM1"_s;
    QTest::addRow("stick without a label") << m("8:17", "/", "/media/zoe/3A1F-0C2B", "vfat", "/dev/sdb1")
                                           << u"3A1F-0C2B"_s;
    QTest::addRow("stick under /run/media") << m("8:33", "/", "/run/media/zoe/CLE", "exfat", "/dev/sdc1") << u"CLE"_s;
    // Same device and type as the row above: only the user folder in the path differs, paul
    // instead of zoe, and that is enough to leave it out.
    QTest::addRow("another user's stick") << m("8:33", "/", "/run/media/paul/CLE", "exfat", "/dev/sdc1") << QString();
    QTest::addRow("stick mounted by hand under /mnt") << m("8:49", "/", "/mnt/usb", "ext4", "/dev/sdd1") << u"usb"_s;
    QTest::addRow("CD-ROM") << m("11:0", "/", "/media/cdrom0", "iso9660", "/dev/sr0", "ATLAS") << u"ATLAS"_s;
    QTest::addRow("network share, NFS") << m("0:52", "/", "/srv/ecole/partage", "nfs4", "serveur:/partage")
                                        << u"partage"_s;
    QTest::addRow("network share, SMB") << m("0:53", "/", "/mnt/classe", "cifs", "//serveur/classe") << u"classe"_s;
    QTest::addRow("network share, sshfs in the home folder")
        << m("0:54", "/", "/home/zoe/distant", "fuse.sshfs", "zoe@serveur:") << u"distant"_s;
    // A network type does not suffice: the NFS share under /srv is listed, this one under /var is
    // not.
    QTest::addRow("network share of a system folder") << m("0:55", "/", "/var/lib/nfs", "nfs", "serveur:/x")
                                                      << QString();
    // The root field, /usr/lib/python3, marks this as part of a file system mounted elsewhere, so
    // it is left out although /mnt/usb was accepted.
    QTest::addRow("bind mount of a system folder") << m("254:0", "/usr/lib/python3", "/mnt/python", "ext4", "/dev/vda")
                                                   << QString();
    QTest::addRow("bind mount under /media") << m("254:0", "/home/zoe/textes", "/media/textes", "ext4", "/dev/vda")
                                             << QString();
    QTest::addRow("pseudo file system, proc") << m("0:21", "/", "/proc", "proc", "proc") << QString();
    // Here the place would do, but the tmpfs type rules it out.
    QTest::addRow("pseudo file system, tmpfs under /mnt")
        << m("0:26", "/", "/mnt/sandboxing/outils/python", "tmpfs", "outils") << QString();
    QTest::addRow("pseudo file system, cgroup") << m("0:30", "/", "/sys/fs/cgroup/cpu", "cgroup", "cgroup") << QString();
    QTest::addRow("snap") << m("7:1", "/", "/snap/firefox/2356", "squashfs", "/dev/loop1") << QString();
    QTest::addRow("container internal, overlay")
        << m("0:60", "/", "/var/lib/docker/overlay2/4f1c/merged", "overlay", "overlay") << QString();
    // An ext4 disk under /mnt like the "usb" row, left out because of its path under
    // /mnt/containers.
    QTest::addRow("container internal, disk under /mnt")
        << m("8:65", "/", "/mnt/containers/storage", "ext4", "/dev/sde1") << QString();
    // Having a label, EFI, does not bring a system partition into the list.
    QTest::addRow("boot partition") << m("8:1", "/", "/boot/efi", "vfat", "/dev/sda1", "EFI") << QString();
    QTest::addRow("separate /home partition") << m("8:2", "/", "/home", "ext4", "/dev/sda2") << QString();
    // A btrfs root other than "/" names a subvolume, not a bind mount, so the rule that drops the
    // bind mount under /media must not apply.
    QTest::addRow("btrfs subvolume under /media") << m("0:40", "/@donnees", "/media/donnees", "btrfs", "/dev/sdf1")
                                                  << u"donnees"_s;
}

// Each entry alone, beside the system disk and the home folder that are always there.
void TestVolumes::montage()
{
    QFETCH(PointDeMontage, montage);
    QFETCH(QString, nom);
    // Shares device 254:0 with the bind mount rows, as a real bind mount of the system disk would.
    const PointDeMontage systeme{u"254:0"_s, u"/"_s, u"/"_s, u"ext4"_s, u"/dev/vda"_s, QString()};
    const QList<Volume> volumes = volumesVisibles({systeme, montage}, personnel, u"zoe"_s);

    // In a Volume, racine is the path where it is mounted, so it is compared with the entry's
    // chemin and not with the entry's own racine.
    QList<Volume> attendu{{u"/"_s, u"/"_s}, {u"zoe"_s, personnel}};
    if (!nom.isEmpty())
        attendu.append({nom, montage.chemin});
    QCOMPARE(volumes, attendu);
}

// The whole list in order; a file system mounted twice shows once; two
// volumes of the same name are told apart by their paths.
void TestVolumes::ordreEtDoublons()
{
    // Device 254:0 appears twice and keeps its "/" entry, dropping /mnt/racine. The labels CLE and
    // cle count as the same name despite their case, so both sticks go by their paths. The entries
    // are deliberately not in the expected order: archives comes before Albums photo here and
    // after it in the result.
    const QList<PointDeMontage> montages = {
        {u"0:22"_s, u"/"_s, u"/sys"_s, u"sysfs"_s, u"sysfs"_s, QString()},
        {u"254:0"_s, u"/"_s, u"/"_s, u"ext4"_s, u"/dev/vda"_s, QString()},
        {u"254:0"_s, u"/"_s, u"/mnt/racine"_s, u"ext4"_s, u"/dev/vda"_s, QString()},
        {u"8:17"_s, u"/"_s, u"/media/zoe/sdb1"_s, u"vfat"_s, u"/dev/sdb1"_s, u"CLE"_s},
        {u"8:33"_s, u"/"_s, u"/media/zoe/sdc1"_s, u"vfat"_s, u"/dev/sdc1"_s, u"cle"_s},
        {u"0:52"_s, u"/"_s, u"/mnt/archives"_s, u"nfs"_s, u"serveur:/archives"_s, QString()},
        {u"8:49"_s, u"/"_s, u"/media/zoe/Albums photo"_s, u"ext4"_s, u"/dev/sdd1"_s, QString()},
        {u"8:65"_s, u"/"_s, u"/media/zoe/c:"_s, u"vfat"_s, u"/dev/sde1"_s, QString()},
    };
    // The system disk and the home folder come first, then the rest by displayed name, where names
    // replaced by paths sort ahead of those starting with a letter. The folder c: is shown by its
    // full path even though no other volume has that name.
    const QList<Volume> attendu = {
        {u"/"_s, u"/"_s},
        {u"zoe"_s, personnel},
        {u"/media/zoe/c:"_s, u"/media/zoe/c:"_s},
        {u"/media/zoe/sdb1"_s, u"/media/zoe/sdb1"_s},
        {u"/media/zoe/sdc1"_s, u"/media/zoe/sdc1"_s},
        {u"Albums photo"_s, u"/media/zoe/Albums photo"_s},
        {u"archives"_s, u"/mnt/archives"_s},
    };
    QCOMPARE(volumesVisibles(montages, personnel, u"zoe"_s), attendu);
    // A home folder that is "/" itself is not listed twice.
    QCOMPARE(volumesVisibles({}, u"/"_s, u"root"_s), (QList<Volume>{{u"/"_s, u"/"_s}}));
}

// The fields of /proc/self/mountinfo, blanks in paths written \040.
void TestVolumes::infosMontage()
{
    // The number of optional fields before the lone "-" varies: none in the first line, two in the
    // third (shared:45 master:3). Type and source therefore have to be located from the "-", not
    // by a fixed position.
    const QByteArray contenu =
        "28 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
        "29 28 0:26 / /mnt/sandboxing/v1/python ro,nosuid - tmpfs outils ro,size=4k\n"
        "91 28 8:17 / /media/zoe/Mes\\040textes rw,nosuid shared:45 master:3 - vfat /dev/sdb1 rw,uid=1000\n"
        "92 28 254:0 /usr/lib /mnt/lib rw - ext4 /dev/vda rw\n"
        "incomplete line\n";
    const QList<PointDeMontage> montages = lireInfosMontage(contenu);
    // Five lines give four entries, the incomplete one being skipped. A wrong count ends the test
    // here, before at() could go out of range.
    QCOMPARE(montages.size(), 4);
    QCOMPARE(montages.at(0).chemin, u"/"_s);
    QCOMPARE(montages.at(0).type, u"ext4"_s);
    QCOMPARE(montages.at(1).type, u"tmpfs"_s);
    QCOMPARE(montages.at(2).chemin, u"/media/zoe/Mes textes"_s);
    QCOMPARE(montages.at(2).peripherique, u"8:17"_s);
    QCOMPARE(montages.at(2).type, u"vfat"_s);
    QCOMPARE(montages.at(2).source, u"/dev/sdb1"_s);
    QCOMPARE(montages.at(3).racine, u"/usr/lib"_s);
    // Of the four entries, the tmpfs and the one rooted at /usr/lib drop out; the home folder is
    // added without having an entry of its own.
    QCOMPARE(volumesVisibles(montages, personnel, u"zoe"_s),
             (QList<Volume>{{u"/"_s, u"/"_s}, {u"zoe"_s, personnel}, {u"Mes textes"_s, u"/media/zoe/Mes textes"_s}}));
}

// This machine's list starts with the system disk, whatever else it has.
void TestVolumes::infosMontageSysteme()
{
    // Reads the real mounts, so the checks are limited to what holds on any machine running the
    // test.
    const QList<Volume> volumes = volumesDuSysteme();
    QVERIFY(!volumes.isEmpty());
    QCOMPARE(volumes.first(), (Volume{u"/"_s, u"/"_s}));
    for (const Volume &v : volumes)
        QVERIFY2(!v.racine.startsWith(u"/proc"_s) && !v.racine.startsWith(u"/sys"_s), qPrintable(v.racine));
}

// No window is needed, so a core application is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestVolumes)
#include "test_volumes.moc"

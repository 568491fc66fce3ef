// What Windows itself reads from the built Velquira.exe: a windowed (not console) program, its
// version record with every string, Spanish as the language of its resources, its icon at every
// size, and the application manifest.
#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QTest>
#include <QXmlStreamReader>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Velquira.exe is built into the same folder as the tests.
std::wstring programPath() {
    return (QCoreApplication::applicationDirPath() + QStringLiteral("/Velquira.exe"))
        .toStdWString();
}

constexpr WORD spanishModern = 0x0C0A;  // LANG_SPANISH, SUBLANG_SPANISH_MODERN

}  // namespace

class VersionTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();

    void runsAsAWindowedProgram();
    void fixedVersionNumbers();
    void versionStrings_data();
    void versionStrings();
    void translationIsSpanishUnicode();
    void resourcesAreInSpanish_data();
    void resourcesAreInSpanish();
    void iconHasTheSmallSixteenColourImages();
    void iconHasEverySizeWindowsAsksFor();
    void manifest_data();
    void manifest();
    void manifestVersionIsTheVersionRecords();

  private:
    // What the manifest says, by element (or element/attribute) name: "supportedOS/Id" ...
    QMultiMap<QString, QString> readManifest();
    std::vector<char> versionInfo;
    HMODULE program = nullptr;
};

void VersionTest::initTestCase() {
    const std::wstring path = programPath();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    QVERIFY2(size > 0, "Velquira.exe has no version record");
    versionInfo.resize(size);
    QVERIFY(GetFileVersionInfoW(path.c_str(), 0, size, versionInfo.data()));
    program = LoadLibraryExW(path.c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    QVERIFY(program != nullptr);
}

void VersionTest::cleanupTestCase() {
    if (program != nullptr) {
        FreeLibrary(program);
    }
}

// A console program would open a black window beside the questionnaire.
void VersionTest::runsAsAWindowedProgram() {
    QFile exe(QString::fromStdWString(programPath()));
    QVERIFY(exe.open(QIODevice::ReadOnly));
    const QByteArray bytes = exe.readAll();
    IMAGE_DOS_HEADER dos;
    QVERIFY(size_t(bytes.size()) >= sizeof dos);
    std::memcpy(&dos, bytes.constData(), sizeof dos);
    QCOMPARE(dos.e_magic, IMAGE_DOS_SIGNATURE);
    IMAGE_NT_HEADERS64 nt;
    QVERIFY(size_t(bytes.size()) >= size_t(dos.e_lfanew) + sizeof nt);
    std::memcpy(&nt, bytes.constData() + dos.e_lfanew, sizeof nt);
    QCOMPARE(nt.Signature, DWORD(IMAGE_NT_SIGNATURE));
    QCOMPARE(nt.FileHeader.Machine, WORD(IMAGE_FILE_MACHINE_AMD64));
    QCOMPARE(nt.OptionalHeader.Subsystem, WORD(IMAGE_SUBSYSTEM_WINDOWS_GUI));
}

void VersionTest::fixedVersionNumbers() {
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    QVERIFY(VerQueryValueW(versionInfo.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    QCOMPARE(fixed->dwSignature, DWORD(0xFEEF04BD));
    // The project's version as Windows' four numbers: major, minor, 0, patch (1.00.0004 is
    // 1, 0, 0, 4).
    const DWORD high = DWORD(VELQUIRA_VERSION_MAJOR) << 16 | DWORD(VELQUIRA_VERSION_MINOR);
    const DWORD low = DWORD(VELQUIRA_VERSION_PATCH);
    QCOMPARE(fixed->dwFileVersionMS, high);
    QCOMPARE(fixed->dwFileVersionLS, low);
    QCOMPARE(fixed->dwProductVersionMS, high);
    QCOMPARE(fixed->dwProductVersionLS, low);
    QCOMPARE(fixed->dwFileType, DWORD(VFT_APP));
}

void VersionTest::versionStrings_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("FileVersion") << "FileVersion" << QStringLiteral(VELQUIRA_DISPLAY_VERSION);
    QTest::newRow("ProductVersion") << "ProductVersion" << QStringLiteral(VELQUIRA_DISPLAY_VERSION);
    QTest::newRow("ProductName") << "ProductName"
                                 << "Velquira";
    QTest::newRow("InternalName") << "InternalName"
                                  << "Velquira";
    QTest::newRow("OriginalFilename") << "OriginalFilename"
                                      << "Velquira.exe";
    QTest::newRow("FileDescription") << "FileDescription"
                                     << "Archivo ejecutable.";
    QTest::newRow("Comments") << "Comments"
                              << "Para PC/Windows '95/'98/Me/2000";
    QTest::newRow("CompanyName") << "CompanyName"
                                 << "Velquira";
}

// Read the way Explorer's Details tab does: from the block the translation names.
void VersionTest::versionStrings() {
    QFETCH(QString, name);
    QFETCH(QString, value);
    const std::wstring query =
        (QStringLiteral("\\StringFileInfo\\0C0A04B0\\") + name).toStdWString();
    wchar_t* text = nullptr;
    UINT length = 0;
    QVERIFY2(
        VerQueryValueW(versionInfo.data(), query.c_str(), reinterpret_cast<void**>(&text), &length),
        qPrintable(name + QStringLiteral(" is missing")));
    QCOMPARE(QString::fromWCharArray(text), value);
}

void VersionTest::translationIsSpanishUnicode() {
    WORD* pair = nullptr;
    UINT length = 0;
    QVERIFY(VerQueryValueW(versionInfo.data(), L"\\VarFileInfo\\Translation",
                           reinterpret_cast<void**>(&pair), &length));
    QCOMPARE(length, UINT(2 * sizeof(WORD)));
    QCOMPARE(pair[0], spanishModern);
    QCOMPARE(pair[1], WORD(1200));  // UTF-16
}

void VersionTest::resourcesAreInSpanish_data() {
    QTest::addColumn<quintptr>("type");
    QTest::addColumn<QString>("name");
    QTest::newRow("version record") << quintptr(16) << QString();          // RT_VERSION, number 1
    QTest::newRow("icon") << quintptr(14) << QStringLiteral("IDI_ICON1");  // RT_GROUP_ICON
}

// The language each resource is filed under, which is what a Spanish Windows picks by.
void VersionTest::resourcesAreInSpanish() {
    QFETCH(quintptr, type);
    QFETCH(QString, name);
    const std::wstring wideName = name.toStdWString();
    const wchar_t* resourceName = name.isEmpty() ? MAKEINTRESOURCEW(1) : wideName.c_str();
    std::vector<WORD> languages;
    EnumResourceLanguagesW(
        program, MAKEINTRESOURCEW(type), resourceName,
        [](HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR seen) -> BOOL {
            reinterpret_cast<std::vector<WORD>*>(seen)->push_back(language);
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&languages));
    QCOMPARE(languages, std::vector<WORD>{spanishModern});
}

void VersionTest::iconHasTheSmallSixteenColourImages() {
    HRSRC found = FindResourceW(program, L"IDI_ICON1", MAKEINTRESOURCEW(14));
    QVERIFY(found != nullptr);
    const auto* group =
        static_cast<const unsigned char*>(LockResource(LoadResource(program, found)));
    QVERIFY(group != nullptr);
    // A group header (reserved, type 1, count) and 14-byte entries: width, height, colours, ...
    const int count = group[4] | group[5] << 8;
    bool small = false;
    bool large = false;
    for (int i = 0; i < count; ++i) {
        const unsigned char* entry = group + 6 + 14 * i;
        small = small || (entry[0] == 16 && entry[1] == 16 && entry[2] == 16);
        large = large || (entry[0] == 32 && entry[1] == 32 && entry[2] == 16);
    }
    QVERIFY2(small, "no 16 x 16, 16-colour image");
    QVERIFY2(large, "no 32 x 32, 16-colour image");
}

// Explorer, the taskbar and the Start menu ask for these at 100 % to 200 %; one missing is
// scaled from another and blurs.
void VersionTest::iconHasEverySizeWindowsAsksFor() {
    HRSRC found = FindResourceW(program, L"IDI_ICON1", MAKEINTRESOURCEW(14));
    QVERIFY(found != nullptr);
    const auto* group =
        static_cast<const unsigned char*>(LockResource(LoadResource(program, found)));
    QVERIFY(group != nullptr);
    // Each size in full colour (32 bits an entry, bytes 6-7), whatever else it has.
    QList<int> sizes;
    for (int i = 0; i < (group[4] | group[5] << 8); ++i) {
        const unsigned char* entry = group + 6 + 14 * i;
        QCOMPARE(entry[0], entry[1]);
        if ((entry[6] | entry[7] << 8) == 32) {
            sizes << (entry[0] == 0 ? 256 : entry[0]);
        }
    }
    std::sort(sizes.begin(), sizes.end());
    QCOMPARE(sizes, (QList<int>{16, 20, 24, 32, 40, 48, 64, 256}));
}

QMultiMap<QString, QString> VersionTest::readManifest() {
    QMultiMap<QString, QString> seen;
    // Resource 1 of type RT_MANIFEST (24): the one Windows reads when it starts a program.
    HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    if (found == nullptr) {
        return seen;
    }
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(program, found)));
    QXmlStreamReader xml(QByteArray(bytes, int(SizeofResource(program, found))));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QString element = xml.name().toString();
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            seen.insert(element + QLatin1Char('/') + attribute.name().toString(),
                        attribute.value().toString());
        }
        if (element == QLatin1String("dpiAwareness") || element == QLatin1String("dpiAware")) {
            seen.insert(element, xml.readElementText());
        }
    }
    if (xml.hasError()) {
        qWarning("the manifest is not well-formed: %s", qPrintable(xml.errorString()));
        return {};
    }
    return seen;
}

void VersionTest::manifest_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::newRow("the program's name") << "assemblyIdentity/name"
                                        << "Velquira";
    QTest::newRow("64-bit") << "assemblyIdentity/processorArchitecture"
                            << "amd64";
    // One identifier stands for Windows 10 and Windows 11.
    QTest::newRow("made for Windows 10 and 11") << "supportedOS/Id"
                                                << "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}";
    // The awareness Qt 6 asks for itself: the manifest only gives it before Qt can.
    QTest::newRow("per-monitor v2") << "dpiAwareness"
                                    << "PerMonitorV2";
    QTest::newRow("per-monitor before Windows 10 1703") << "dpiAware"
                                                        << "true/pm";
    QTest::newRow("no elevation") << "requestedExecutionLevel/level"
                                  << "asInvoker";
}

void VersionTest::manifest() {
    QFETCH(QString, name);
    QFETCH(QString, value);
    const QMultiMap<QString, QString> seen = readManifest();
    QVERIFY2(!seen.isEmpty(), "Velquira.exe has no readable application manifest");
    QVERIFY2(seen.values(name).contains(value),
             qPrintable(name + QStringLiteral(": ") + seen.values(name).join(QLatin1Char(','))));
}

// The same four numbers as the version record, which the build takes from the project's version.
void VersionTest::manifestVersionIsTheVersionRecords() {
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    QVERIFY(VerQueryValueW(versionInfo.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    const QString record = QStringLiteral("%1.%2.%3.%4")
                               .arg(HIWORD(fixed->dwFileVersionMS))
                               .arg(LOWORD(fixed->dwFileVersionMS))
                               .arg(HIWORD(fixed->dwFileVersionLS))
                               .arg(LOWORD(fixed->dwFileVersionLS));
    QCOMPARE(readManifest().value(QStringLiteral("assemblyIdentity/version")), record);
}

QTEST_GUILESS_MAIN(VersionTest)
#include "version_test.moc"

/*
 * Finds out whether a newer release is published and, on request, downloads it, checks it and
 * starts the installer. Source::read turns the deployment settings into a server and key, or into
 * an empty server that makes checkUpdate skip its request. init must create the curl handle before
 * checkUpdate or startUpdate can transfer anything; both use that one handle, so they must not run
 * at the same time. checkUpdate fills m_version, whose digest startUpdate later compares with the
 * archive. Atomics carry the progress out of a running download and the abort request into it.
 */
#include "tessalinelauncher.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QXmlStreamReader>
#include <QtDebug>

#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstdlib>
#include <memory>

#include "deploymentsettings.h"
#include "programstarter.h"

namespace {

const char *const DESCRIPTION_PATH = "/media/update/config.xml";
const char *const ARCHIVE_PATH = "/media/update/TessalineUbuntuSetup.zip";
const char *const SIGNATURE_PATH = "/media/update/TessalineUbuntuSetup.zip.sig";
const long long DESCRIPTION_LIMIT = 1024 * 1024;
const long long SIGNATURE_LIMIT = 4096;
const int ED25519_SIGNATURE_BYTES = 64;

CURL *handle(void *curl) { return static_cast<CURL *>(curl); }

// An empty name stays empty, because absoluteFilePath would turn it into the application directory
// itself. A name that is already absolute keeps its own directory.
QString resolved(const QString &applicationDir, const QString &file)
{
    return file.isEmpty() ? QString() : QDir(applicationDir).absoluteFilePath(file);
}

struct KeyDeleter
{
    void operator()(EVP_PKEY *key) const { EVP_PKEY_free(key); }
};

std::unique_ptr<EVP_PKEY, KeyDeleter> readKey(const QString &keyFile, QString *error)
{
    QFile file(keyFile);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("the key file %1 cannot be read").arg(keyFile);
        return nullptr;
    }
    const QByteArray pem = file.read(64 * 1024);
    // The BIO reads from pem's buffer without copying it, so pem has to outlive BIO_free.
    BIO *bio = BIO_new_mem_buf(pem.constData(), pem.size());
    std::unique_ptr<EVP_PKEY, KeyDeleter> key(bio ? PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr) : nullptr);
    BIO_free(bio);
    if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) {
        if (error)
            *error = QStringLiteral("the key file %1 holds no Ed25519 public key").arg(keyFile);
        return nullptr;
    }
    return key;
}

} // namespace

// Checks the server, then the key, and keeps the first problem found. On a problem the returned
// Source is still default-built, so its server is empty even if the configured one was
// well-formed.
TessalineLauncher::Source TessalineLauncher::Source::read(const QString &applicationDir, QString *problem)
{
    Source source;
    QString server = DeploymentSettings::value(applicationDir, QStringLiteral("update/server"));
    // The request paths begin with a slash, so trailing ones are cut here; a value of just "/"
    // ends up empty and counts as no server.
    while (server.endsWith(QLatin1Char('/')))
        server.chop(1);
    const QUrl url(server, QUrl::StrictMode);
    QString why;
    if (server.isEmpty())
        why = QStringLiteral("no update server (update/server in deployment.ini)");
    else if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        why = QStringLiteral("the update server %1 is no https address").arg(server);
    const QString key = resolved(applicationDir, DeploymentSettings::value(applicationDir, QStringLiteral("update/public_key")));
    if (why.isEmpty() && key.isEmpty())
        why = QStringLiteral("no publisher key (update/public_key in deployment.ini)");
    if (why.isEmpty())
        usableKey(key, &why);
    if (!why.isEmpty()) {
        if (problem)
            *problem = why;
        return source;
    }
    source.server = server;
    source.publicKeyFile = key;
    source.caFile = resolved(applicationDir, DeploymentSettings::value(applicationDir, QStringLiteral("update/ca_file")));
    return source;
}

TessalineLauncher::TessalineLauncher(QObject *parent) : QObject(parent)
{
    m_temporaryRoot = qEnvironmentVariable("TMPDIR");
    if (m_temporaryRoot.isEmpty())
        m_temporaryRoot = QStringLiteral("/var/tmp");
}

TessalineLauncher::~TessalineLauncher()
{
    if (m_curl)
        curl_easy_cleanup(handle(m_curl));
}

// Needed once before any transfer. A repeated call returns false but keeps the existing handle,
// while a failed curl_easy_init leaves m_initialised unset, so it can be tried again.
bool TessalineLauncher::init()
{
    if (m_initialised)
        return false;
    // Once a process: libcurl's global state is never torn down while a handle may live.
    static const bool global = curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK;
    if (!global)
        return false;
    m_curl = curl_easy_init();
    if (!m_curl)
        return false;
    m_initialised = true;
    return true;
}

bool TessalineLauncher::fail(const QString &why)
{
    m_failure = why;
    qDebug().noquote() << why;
    return false;
}

void TessalineLauncher::setCommonOptions(const QString &path)
{
    CURL *curl = handle(m_curl);
    // The handle is reused, so the reset drops the last transfer's settings, such as a write
    // pointer to startUpdate's local QFile. Options specific to one transfer must therefore be set
    // after this method.
    curl_easy_reset(curl);
    const QByteArray url = (m_source.server + path).toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // Only HTTPS with the server's certificate and name verified; no redirect is followed.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!m_source.caFile.isEmpty()) {
        const QByteArray ca = QFile::encodeName(m_source.caFile);
        curl_easy_setopt(curl, CURLOPT_CAINFO, ca.constData());
    }
    // Keeps libcurl from using signals for time-outs, which do not suit a transfer on a worker
    // thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
}

// Returning anything but the offered length makes libcurl end the transfer with a write error,
// which is how an answer over the limit is refused. With 4000 bytes held and a limit of 4096, a
// block of 96 is still taken and one of 97 is not.
size_t TessalineLauncher::writeToMemory(char *data, size_t size, size_t count, void *self)
{
    auto *launcher = static_cast<TessalineLauncher *>(self);
    const size_t length = size * count;
    if (launcher->m_received.size() + qint64(length) > launcher->m_receiveLimit)
        return 0;
    // An exception must not travel through libcurl's C code, so running out of memory becomes a
    // refused block.
    try {
        launcher->m_received.append(data, int(length));
    } catch (const std::bad_alloc &) {
        qDebug() << "not enough memory (realloc returned NULL)\n";
        return 0;
    }
    return length;
}

size_t TessalineLauncher::writeToFile(char *data, size_t size, size_t count, void *file)
{
    const qint64 written = static_cast<QFile *>(file)->write(data, qint64(size * count));
    return written < 0 ? 0 : size_t(written);
}

// libcurl calls this repeatedly during the archive download. A non-zero return ends the transfer,
// so an abort takes effect at the next call; dlTotal is 0 while the size is unknown.
int TessalineLauncher::progress(void *self, long long dlTotal, long long dlNow, long long ulTotal, long long ulNow)
{
    auto *launcher = static_cast<TessalineLauncher *>(self);
    if (launcher->m_abort.load())
        return 1;
    launcher->m_downloadTotal = dlTotal;
    launcher->m_downloaded = dlNow;
    launcher->m_uploadTotal = ulTotal;
    launcher->m_uploaded = ulNow;
    return 0;
}

bool TessalineLauncher::fetch(const QString &path, QByteArray &into, long long limit)
{
    m_received.clear();
    m_receiveLimit = limit;
    setCommonOptions(path);
    CURL *curl = handle(m_curl);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &TessalineLauncher::writeToMemory);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    // This refuses an answer whose announced size is too large; writeToMemory still counts the
    // bytes of one that announces none.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(limit));
    // The description request holds the GUI: it may not wait long.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 5000L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 15000L);
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    into = m_received;
    m_received.clear();
    if (result != CURLE_OK)
        return fail(QStringLiteral("%1: %2").arg(path, QString::fromUtf8(curl_easy_strerror(result))));
    // libcurl counts an error page as a successful transfer, and redirects are not followed, so a
    // 404 or 302 ends here.
    if (status != 200)
        return fail(QStringLiteral("%1: status %2").arg(path).arg(status));
    return true;
}

// True means that a newer version is published. False covers both no update and a failed check;
// after a failed request or parse, failure() has the reason. m_version starts empty, and an empty
// version does not compare as newer.
bool TessalineLauncher::checkUpdate()
{
    m_abort = 0;
    m_version = ActualVersion();
    m_failure.clear();
    QByteArray text;
    if (m_curl && !m_source.server.isEmpty() && fetch(QString::fromLatin1(DESCRIPTION_PATH), text, DESCRIPTION_LIMIT)
        && !text.isEmpty()) {
        qDebug() << "curl OK\n";
        qDebug().noquote() << QString::fromLatin1(text);
        QString error;
        if (!parseDescription(text, m_version, &error)) {
            m_version = ActualVersion();
            fail(QStringLiteral("config.xml is not well-formed: %1").arg(error));
        }
    }
    QString current = getCurrentAppVersion();
    return compareVersions(current, m_version.version);
}

bool TessalineLauncher::parseDescription(const QByteArray &xml, ActualVersion &version, QString *error)
{
    // Fields are gathered aside and copied out after the whole text has parsed, so a failure
    // leaves the caller's version untouched.
    ActualVersion found;
    QXmlStreamReader reader(QString::fromLatin1(xml));
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        QString *field = nullptr;
        if (reader.name() == QLatin1String("version"))
            field = &found.version;
        else if (reader.name() == QLatin1String("md5_hash"))
            field = &found.md5_hash;
        else if (reader.name() == QLatin1String("ubuntu_md5_hash"))
            field = &found.ubuntu_md5_hash;
        if (!field)
            continue;
        // The text that directly follows the start tag.
        if (reader.readNext() == QXmlStreamReader::Characters)
            *field = reader.text().toString();
        else
            field->clear();
    }
    if (reader.hasError()) {
        if (error)
            *error = reader.errorString();
        return false;
    }
    version = found;
    return true;
}

bool TessalineLauncher::compareVersions(QString &current, QString &other)
{
    const QStringList mine = current.split(QLatin1Char('.'));
    const QStringList theirs = other.split(QLatin1Char('.'));
    // Versions with different numbers of parts are not compared and give false. Splitting an empty
    // string still yields one part, so other is tested for emptiness itself.
    if (mine.size() != theirs.size() || mine.isEmpty() || other.isEmpty())
        return false;
    for (int i = 0; i < mine.size(); ++i) {
        const int a = mine.at(i).toInt();
        const int b = theirs.at(i).toInt();
        if (b > a)
            return true;
        if (b < a)
            return false;
    }
    return false;
}

void TessalineLauncher::getDownloadProcess(long long &downloaded, long long &total) const
{
    downloaded = m_downloaded.load();
    total = m_downloadTotal.load();
}

// A megabyte is 1,000,000 bytes here, shown with up to six significant digits: 12345678 becomes
// "12.3457".
QString TessalineLauncher::progressText(long long downloaded, long long total)
{
    return tr("Загружено %1 из %2 МБайт")
        .arg(QString::number(double(downloaded) / 1000000.0, 'g', 6), QString::number(double(total) / 1000000.0, 'g', 6));
}

void TessalineLauncher::removeWorkFolder()
{
    // QDir takes an empty path as the current directory, which would then be deleted, so this
    // check has to stay.
    if (!m_workFolder.isEmpty())
        QDir(m_workFolder).removeRecursively();
    m_workFolder.clear();
}

bool TessalineLauncher::usableKey(const QString &keyFile, QString *error)
{
    return bool(readKey(keyFile, error));
}

bool TessalineLauncher::verifySignature(const QString &file, const QByteArray &signature, const QString &keyFile,
                                        QString *error)
{
    const auto key = readKey(keyFile, error);
    if (!key)
        return false;
    if (signature.size() != ED25519_SIGNATURE_BYTES) {
        if (error)
            *error = QStringLiteral("the signature has %1 bytes, not 64").arg(signature.size());
        return false;
    }
    QFile archive(file);
    if (!archive.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1 cannot be read").arg(file);
        return false;
    }
    const qint64 size = archive.size();
    // Mapping needs at least one byte, so an empty file gets a non-null pointer with length 0
    // instead. The mapping lasts until archive is destroyed at return.
    const uchar *data = size > 0 ? archive.map(0, size) : reinterpret_cast<const uchar *>("");
    if (!data) {
        if (error)
            *error = QStringLiteral("%1 cannot be mapped").arg(file);
        return false;
    }
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    // Ed25519 is verified in one call over the whole message, hence the mapped file, and takes no
    // separate digest, hence the null type. A result of 1 means a match; 0 and negative results
    // both count as failure.
    const bool good = context && EVP_DigestVerifyInit(context, nullptr, nullptr, nullptr, key.get()) == 1
                      && EVP_DigestVerify(context, reinterpret_cast<const unsigned char *>(signature.constData()),
                                          size_t(signature.size()), data, size_t(size)) == 1;
    EVP_MD_CTX_free(context);
    if (!good && error)
        *error = QStringLiteral("the signature of %1 does not verify").arg(file);
    return good;
}

// Goes through new folder, archive, MD5, signature and install script in that order, and the first
// failure ends it. checkUpdate has to fill m_version beforehand, because an empty ubuntu_md5_hash
// cannot equal the computed digest. After a failure the folder stays until the next startUpdate or
// removeWorkFolder.
bool TessalineLauncher::startUpdate()
{
    m_abort = 0;
    m_failure.clear();
    removeWorkFolder();
    // A folder of our own: fixed names in a folder everyone may write to could be planted or swapped.
    QByteArray pattern = QFile::encodeName(m_temporaryRoot + QStringLiteral("/tessaline-update-XXXXXX"));
    // mkdtemp writes the chosen name over the X's in pattern, so the buffer must be writable and
    // is read back below. The folder is open to its owner alone.
    if (!mkdtemp(pattern.data()))
        return fail(QStringLiteral("no private folder under %1").arg(m_temporaryRoot));
    m_workFolder = QFile::decodeName(pattern);
    const QString archivePath = m_workFolder + QStringLiteral("/TessalineSetup.zip");
    qDebug().noquote() << "start update" << archivePath;

    if (!m_curl)
        return fail(QStringLiteral("no transfer handle"));
    QFile archive(archivePath);
    if (!archive.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return fail(QStringLiteral("%1 cannot be written").arg(archivePath));
    setCommonOptions(QString::fromLatin1(ARCHIVE_PATH));
    CURL *curl = handle(m_curl);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &TessalineLauncher::writeToFile);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &archive);
    // Without this, libcurl would not call progress, and there would be neither counts nor a way
    // to cancel.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &TessalineLauncher::progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, 15000L);
    // No whole time-out for a large archive; a stalled one is an error.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1024L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, 60L);
    qDebug() << "Start download!\n";
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    qDebug() << "Ready!" << int(result);
    // close() returns nothing, so flushing first is what reveals a failed write of buffered bytes,
    // for instance on a full disk.
    const bool flushed = archive.flush();
    archive.close();
    if (result != CURLE_OK)
        return fail(QStringLiteral("archive: %1").arg(QString::fromUtf8(curl_easy_strerror(result))));
    if (status != 200)
        return fail(QStringLiteral("archive: status %1").arg(status));
    if (!flushed)
        return fail(QStringLiteral("%1 cannot be written").arg(archivePath));

    if (!archive.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1 cannot be read").arg(archivePath));
    QCryptographicHash md5(QCryptographicHash::Md5);
    if (!md5.addData(&archive))
        return fail(QStringLiteral("%1 cannot be read").arg(archivePath));
    archive.close();
    const QString computed = QString::fromLatin1(md5.result().toHex());
    qDebug().noquote() << "compute hash = " << computed;
    // toHex gives lower-case digits and the comparison is exact, so the description must publish
    // the digest in lower case.
    if (computed != m_version.ubuntu_md5_hash) {
        qDebug().noquote() << "file is corrupted! Hash:" << computed << "Windows:" << m_version.md5_hash
                           << "Ubuntu:" << m_version.ubuntu_md5_hash;
        return fail(QStringLiteral("the archive's digest %1 is not the published %2").arg(computed, m_version.ubuntu_md5_hash));
    }

    QByteArray signature;
    if (!fetch(QString::fromLatin1(SIGNATURE_PATH), signature, SIGNATURE_LIMIT))
        return false;
    QFile signatureFile(archivePath + QStringLiteral(".sig"));
    if (!signatureFile.open(QIODevice::WriteOnly | QIODevice::NewOnly) || signatureFile.write(signature) != signature.size())
        return fail(QStringLiteral("the signature cannot be written"));
    signatureFile.close();
    QString error;
    if (!verifySignature(archivePath, signature, m_source.publicKeyFile, &error))
        return fail(error);

    qDebug() << "hash OK\n";
    // Only the program's own script, beside the archive it has just verified.
    const QString script = m_workFolder + QStringLiteral("/install_linux.sh");
    // A copy taken from Qt's resources arrives read-only, so the mode is set explicitly, to 0755.
    if (!QFile::copy(QStringLiteral(":/install_linux.sh"), script)
        || !QFile::setPermissions(script, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                              | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                              | QFileDevice::ReadOther | QFileDevice::ExeOther))
        return fail(QStringLiteral("the install script cannot be copied to %1").arg(script));
    if (!m_starter || !m_starter->startDetached(QStringLiteral("/bin/sh"), {script}, m_workFolder))
        return fail(QStringLiteral("the install script %1 cannot be started").arg(script));
    return true;
}

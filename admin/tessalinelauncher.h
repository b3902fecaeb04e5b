#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>

class ProgramStarter;

// The update of the installation: asks the update server (HTTPS, its certificate verified) for
// "config.xml", downloads the setup archive and its detached signature into a private folder,
// trusts the archive only when its MD5 matches the description and its Ed25519 signature verifies
// against the publisher's key, and then starts the program's own install script beside it.
class TessalineLauncher : public QObject
{
    Q_OBJECT
public:
    // The update description's three fields, by their element names.
    struct ActualVersion
    {
        QString version;
        QString md5_hash;
        QString ubuntu_md5_hash;
    };

    // Where updates come from, as "deployment.ini" names them.
    struct Source
    {
        QString server;        // HTTPS base address, no trailing "/"
        QString caFile;        // PEM CAs trusted for it; the system's store when empty
        QString publicKeyFile; // the publisher's Ed25519 key (PEM)
        // update/server, update/ca_file, update/public_key; files relative to the application
        // directory. Empty server when updates cannot be checked, *problem then says why.
        static Source read(const QString &applicationDir, QString *problem);
    };

    explicit TessalineLauncher(QObject *parent = nullptr);
    ~TessalineLauncher() override;

    void setSource(const Source &source) { m_source = source; }
    // The folder under which the private update folder is made (TMPDIR, else "/var/tmp").
    void setTemporaryRoot(const QString &folder) { m_temporaryRoot = folder; }
    // Starts the install script; not owned.
    void setStarter(ProgramStarter *starter) { m_starter = starter; }

    bool init();
    bool checkUpdate();
    static bool compareVersions(QString &current, QString &other);
    bool startUpdate();
    void abortUpload() { m_abort = 1; }
    void getDownloadProcess(long long &downloaded, long long &total) const;
    static QString getCurrentAppVersion() { return QStringLiteral("1.0.13.1"); }

    const ActualVersion &actualVersion() const { return m_version; }
    // The private folder of the last update (empty when none is left).
    QString workFolder() const { return m_workFolder; }
    // Why the last checkUpdate or startUpdate failed, for the log.
    QString failure() const { return m_failure; }
    // Removes the private folder with what it holds.
    void removeWorkFolder();

    // "config.xml" read as Latin-1: the last element of each name wins; false when not well-formed.
    static bool parseDescription(const QByteArray &xml, ActualVersion &version, QString *error);
    // The detached Ed25519 signature of file by the public key in keyFile (PEM).
    static bool verifySignature(const QString &file, const QByteArray &signature, const QString &keyFile,
                                QString *error);
    // The key file holds a readable Ed25519 public key.
    static bool usableKey(const QString &keyFile, QString *error);
    // "Загружено %1 из %2 МБайт" with the two byte counts in MB.
    static QString progressText(long long downloaded, long long total);

private:
    // A GET of path below the server into memory, at most limit bytes, status 200.
    bool fetch(const QString &path, QByteArray &into, long long limit);
    void setCommonOptions(const QString &path);
    bool fail(const QString &why);

    static size_t writeToMemory(char *data, size_t size, size_t count, void *self);
    static size_t writeToFile(char *data, size_t size, size_t count, void *file);
    static int progress(void *self, long long dlTotal, long long dlNow, long long ulTotal, long long ulNow);

    void *m_curl = nullptr;
    bool m_initialised = false;
    ActualVersion m_version;
    QByteArray m_received;
    long long m_receiveLimit = 0;
    // Written by the download task, read and set by the GUI thread.
    std::atomic<long long> m_abort{0};
    std::atomic<long long> m_downloadTotal{0};
    std::atomic<long long> m_downloaded{0};
    std::atomic<long long> m_uploadTotal{0};
    std::atomic<long long> m_uploaded{0};

    Source m_source;
    QString m_temporaryRoot;
    ProgramStarter *m_starter = nullptr;
    QString m_workFolder;
    QString m_failure;
};

/*
 * Makes a test's certificates and keys by running the openssl program in one folder. make() chains
 * the steps, and the order matters: a server certificate is signed with its CA's files, which must
 * exist by then. Each step goes through openssl(), which turns a failed run into a warning and
 * false. The helpers that take a name put the private key in NAME_key.pem and the certificate or
 * public key in NAME.pem, and make() builds the struct's paths from that pattern.
 */
#include "updatepki.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtDebug>

bool UpdatePki::openssl(const QStringList &arguments, const QString &folder)
{
    QProcess process;
    // Relative file names in the arguments resolve against this folder. sign() passes none, so its
    // paths are taken from the test's own working directory.
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    // Error text joins standard output, so the warning below shows why openssl failed.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    // waitForFinished() is also false when openssl could not be started. The exit code means
    // something only after a normal exit, so that is tested first.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        qWarning().noquote() << "openssl" << arguments.join(' ') << "failed:" << QString::fromLocal8Bit(process.readAll());
        return false;
    }
    return true;
}

bool UpdatePki::sign(const QString &file, const QString &key, const QString &signature)
{
    // With -rawin openssl gets the file itself and not a digest of it; Ed25519 signs the whole
    // message.
    return openssl({"pkeyutl", "-sign", "-rawin", "-inkey", key, "-in", file, "-out", signature});
}

namespace {

// A CA: key and self-signed certificate.
bool makeCa(const QString &dir, const QString &name)
{
    // -nodes leaves the key unencrypted, so openssl does not stop to ask for a passphrase.
    return UpdatePki::openssl({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                               "-keyout", name + "_key.pem", "-out", name + ".pem", "-days", "2", "-subj",
                               "/CN=" + name, "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                               "keyUsage=critical,keyCertSign,cRLSign"},
                              dir);
}

// A server certificate signed by the CA for the subject alternative name.
bool makeServer(const QString &dir, const QString &ca, const QString &name, const QString &altName)
{
    QFile ext(QDir(dir).filePath(name + ".ext"));
    if (!ext.open(QIODevice::WriteOnly))
        return false;
    ext.write(("subjectAltName=" + altName + "\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n").toLatin1());
    // Flushes the buffered text to disk before openssl reads it through -extfile below.
    ext.close();
    // First the key and a signing request, then the CA's signature on it. -CAcreateserial makes
    // the CA's serial file when it is missing, so "ca" can sign "server" and later "othername".
    return UpdatePki::openssl({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                               "-keyout", name + "_key.pem", "-out", name + ".csr", "-subj", "/CN=" + name},
                              dir)
           && UpdatePki::openssl({"x509", "-req", "-in", name + ".csr", "-CA", ca + ".pem", "-CAkey", ca + "_key.pem",
                                  "-CAcreateserial", "-out", name + ".pem", "-days", "2", "-extfile", name + ".ext"},
                                 dir);
}

bool makeEd25519(const QString &dir, const QString &name)
{
    // The public key is derived from the private key file that the first step wrote.
    return UpdatePki::openssl({"genpkey", "-algorithm", "ed25519", "-out", name + "_key.pem"}, dir)
           && UpdatePki::openssl({"pkey", "-in", name + "_key.pem", "-pubout", "-out", name + ".pem"}, dir);
}

} // namespace

bool UpdatePki::make(const QString &dir)
{
    folder = dir;
    const QDir d(dir);
    const bool made = makeCa(dir, "ca") && makeServer(dir, "ca", "server", "IP:127.0.0.1")
                      && makeCa(dir, "otherca") && makeServer(dir, "otherca", "otherca_server", "IP:127.0.0.1")
                      && makeServer(dir, "ca", "othername", "DNS:updates.invalid") && makeEd25519(dir, "publisher")
                      && makeEd25519(dir, "stranger")
                      && openssl({"genpkey", "-algorithm", "RSA", "-pkeyopt", "rsa_keygen_bits:2048", "-out", "rsa_key.pem"}, dir)
                      && openssl({"pkey", "-in", "rsa_key.pem", "-pubout", "-out", "rsa.pem"}, dir);
    // The paths are set even after a failed step, so they name existing files for certain only
    // when make() returned true.
    caCert = d.filePath("ca.pem");
    serverCert = d.filePath("server.pem");
    serverKey = d.filePath("server_key.pem");
    otherCaServerCert = d.filePath("otherca_server.pem");
    otherCaServerKey = d.filePath("otherca_server_key.pem");
    otherNameCert = d.filePath("othername.pem");
    otherNameKey = d.filePath("othername_key.pem");
    signingKey = d.filePath("publisher_key.pem");
    publicKey = d.filePath("publisher.pem");
    otherSigningKey = d.filePath("stranger_key.pem");
    otherPublicKey = d.filePath("stranger.pem");
    rsaPublicKey = d.filePath("rsa.pem");
    return made;
}

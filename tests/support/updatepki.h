#pragma once

#include <QString>
#include <QStringList>

// The keys and certificates of an update test, made by openssl in a scratch folder at test time
// (none lives in the tree): a CA and a server certificate for IP 127.0.0.1 it signed, a second CA
// with a server certificate for 127.0.0.1, a certificate of the first CA for another name only,
// the publisher's Ed25519 key pair, a second Ed25519 key and an RSA public key.
struct UpdatePki
{
    QString folder;
    QString caCert;
    QString serverCert, serverKey;
    QString otherCaServerCert, otherCaServerKey;
    QString otherNameCert, otherNameKey;
    QString signingKey, publicKey;
    QString otherSigningKey, otherPublicKey;
    QString rsaPublicKey;

    // False (with a test warning) when a step of openssl failed.
    bool make(const QString &folder);
    // The detached Ed25519 signature of file by key into signature (openssl pkeyutl -sign -rawin).
    static bool sign(const QString &file, const QString &key, const QString &signature);
    // Runs openssl with the arguments in folder; false on failure (its output as a warning).
    static bool openssl(const QStringList &arguments, const QString &folder = QString());
};

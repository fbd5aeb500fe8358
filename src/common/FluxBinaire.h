#pragma once
// Binary stream of the documents: little-endian whatever the host, written into memory
// or into a file, read from memory or from a file. Every read checks the bytes left and
// fails instead of running past the end; a failure is sticky (Ok() stays false).
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

class FluxBinaire {
public:
    // Writes into memory (Octets() gives the bytes).
    FluxBinaire();
    // Reads from these bytes.
    explicit FluxBinaire(std::vector<uint8_t> octets);
    ~FluxBinaire();
    FluxBinaire(const FluxBinaire&) = delete;
    FluxBinaire& operator=(const FluxBinaire&) = delete;

    // Creates the file for writing, replacing any file of that name. False when it
    // cannot be created.
    bool CreerFichier(const std::string& chemin);
    // Opens the file for reading only. False when it cannot be opened.
    bool OuvrirFichier(const std::string& chemin);
    // Flushes and closes a file; true when every write and the flush went through
    // (a memory stream just reports Ok()).
    bool Fermer();

    bool Ok() const { return ok_; }
    bool EnLecture() const { return lecture_; }
    int64_t Taille() const;     // bytes in the stream
    int64_t Position() const { return pos_; }
    int64_t Restant() const;    // bytes left to read
    void SetPosition(int64_t pos);
    const std::vector<uint8_t>& Octets() const { return mem_; }

    void EcrireInt32(int32_t v);
    void EcrireInt64(int64_t v);
    void EcrireDouble(double v);
    // One length byte then the bytes; a text over 255 bytes is cut on a UTF-8 boundary.
    void EcrireTexte(const std::string& s);
    // The integer of the records: always written as Int64.
    void EcrireI(int64_t v) { EcrireInt64(v); }

    // Each read gives true and the value, or false (value 0 / empty) when the bytes
    // left do not hold the field or an earlier operation failed.
    bool LireInt32(int32_t& v);
    bool LireInt64(int64_t& v);
    bool LireDouble(double& v);
    bool LireTexte(std::string& s);
    // The integer of the records: 4 bytes while Module1::VersionFichierLu is below
    // 320, 8 bytes from 320 on.
    bool LireI(int64_t& v);
    // Width in bytes of the record integers for the document being read (4 or 8).
    static int LargeurI();

    // Marks the stream failed (a reader that found absurd content).
    void Echec() { ok_ = false; }

    // The longest prefix of s of at most `max` bytes that does not split a UTF-8 sequence.
    static std::string CoupeUtf8(const std::string& s, size_t max);

private:
    bool Ecrire(const void* octets, size_t n);
    bool Lire(void* octets, size_t n);

    std::vector<uint8_t> mem_;
    std::unique_ptr<std::fstream> fichier_;
    int64_t pos_ = 0;
    int64_t taille_ = 0;  // file size when reading a file
    bool lecture_ = false;
    bool ok_ = true;
};

#include "common/Module1.h"

/*
 * Reads and writes integers, doubles and short texts as bytes, over either a memory buffer or a
 * file. The typed methods convert a value to or from little-endian bytes and pass through Ecrire
 * or Lire, which check the direction and state, move the bytes and advance pos_. Whether fichier_
 * is set decides between file and memory. Once ok_ is false, reads and writes fail until a file is
 * created or opened with success.
 */
#include "common/FluxBinaire.h"

#include <algorithm>
#include <cstring>


FluxBinaire::FluxBinaire() = default;

FluxBinaire::FluxBinaire(std::vector<uint8_t> octets) : mem_(std::move(octets)), lecture_(true) {}

FluxBinaire::~FluxBinaire()
{
    if (fichier_) fichier_->close();
}

bool FluxBinaire::CreerFichier(const std::string& chemin)
{
    fichier_ = std::make_unique<std::fstream>(chemin, std::ios::out | std::ios::binary | std::ios::trunc);
    mem_.clear();
    pos_ = taille_ = 0;
    lecture_ = false;
    ok_ = fichier_->is_open();
    // Without an open file the pointer is dropped, and ok_ left false makes later writes fail
    // instead of landing in mem_.
    if (!ok_) fichier_.reset();
    return ok_;
}

bool FluxBinaire::OuvrirFichier(const std::string& chemin)
{
    fichier_ = std::make_unique<std::fstream>(chemin, std::ios::in | std::ios::binary);
    mem_.clear();
    pos_ = taille_ = 0;
    lecture_ = true;
    ok_ = fichier_->is_open();
    if (ok_) {
        // The size is found by seeking to the end; tellg() gives -1 on failure, hence the test on
        // fin.
        fichier_->seekg(0, std::ios::end);
        const std::streamoff fin = fichier_->tellg();
        fichier_->seekg(0, std::ios::beg);
        ok_ = fin >= 0 && fichier_->good();
        taille_ = ok_ ? int64_t(fin) : 0;
    }
    if (!ok_) fichier_.reset();
    return ok_;
}

bool FluxBinaire::Fermer()
{
    if (fichier_) {
        if (!lecture_) {
            // Buffered bytes may fail only when they reach the disk, so the state is tested after
            // the flush, and again after the close.
            fichier_->flush();
            if (!fichier_->good()) ok_ = false;
        }
        fichier_->close();
        if (fichier_->fail()) ok_ = false;
        fichier_.reset();
    }
    return ok_;
}

int64_t FluxBinaire::Taille() const
{
    if (fichier_) return taille_;
    return int64_t(mem_.size());
}

int64_t FluxBinaire::Restant() const
{
    // A stream being written has nothing to read, whatever its size.
    if (!lecture_) return 0;
    return std::max<int64_t>(0, Taille() - pos_);
}

void FluxBinaire::SetPosition(int64_t pos)
{
    pos = std::clamp<int64_t>(pos, 0, Taille());
    if (fichier_) {
        // Only the end-of-file bit is cleared: a real error stays set and is caught by the test
        // below.
        fichier_->clear(fichier_->rdstate() & ~std::ios::eofbit);
        if (lecture_)
            fichier_->seekg(pos);
        else
            fichier_->seekp(pos);
        if (!fichier_->good()) ok_ = false;
    }
    pos_ = pos;
}

bool FluxBinaire::Ecrire(const void* octets, size_t n)
{
    if (!ok_ || lecture_) {
        ok_ = false;
        return false;
    }
    if (fichier_) {
        fichier_->write(static_cast<const char*>(octets), std::streamsize(n));
        if (!fichier_->good()) {
            ok_ = false;
            return false;
        }
    } else {
        // Writing after a move back overwrites in place: with 10 bytes held, 4 written at position
        // 4 end at 8 and the size stays 10; written at 8, they end at 12 and the buffer grows.
        const size_t fin = size_t(pos_) + n;
        if (mem_.size() < fin) mem_.resize(fin);
        std::memcpy(mem_.data() + pos_, octets, n);
    }
    pos_ += int64_t(n);
    // Rewriting earlier bytes must not shrink the size, which bounds SetPosition.
    if (fichier_ && pos_ > taille_) taille_ = pos_;
    return true;
}

bool FluxBinaire::Lire(void* octets, size_t n)
{
    if (!ok_ || !lecture_ || int64_t(n) > Restant()) {
        ok_ = false;
        // The zeroed buffer is what makes the numeric readers return 0 on failure, since they
        // decode it without testing first.
        std::memset(octets, 0, n);
        return false;
    }
    if (fichier_) {
        fichier_->read(static_cast<char*>(octets), std::streamsize(n));
        if (fichier_->gcount() != std::streamsize(n)) {
            ok_ = false;
            std::memset(octets, 0, n);
            return false;
        }
    } else {
        std::memcpy(octets, mem_.data() + pos_, n);
    }
    pos_ += int64_t(n);
    return true;
}

namespace {

void VersOctets(uint64_t v, uint8_t* o, int n)
{
    // Lowest byte first, by shifts, so the host's byte order plays no part: 0x01020304 over 4
    // bytes gives 04 03 02 01. n must not exceed 8.
    for (int k = 0; k < n; ++k) o[k] = uint8_t(v >> (8 * k));
}

uint64_t DepuisOctets(const uint8_t* o, int n)
{
    uint64_t v = 0;
    for (int k = 0; k < n; ++k) v |= uint64_t(o[k]) << (8 * k);
    return v;
}

}  // namespace

void FluxBinaire::EcrireInt32(int32_t v)
{
    uint8_t o[4];
    VersOctets(uint32_t(v), o, 4);
    Ecrire(o, 4);
}

void FluxBinaire::EcrireInt64(int64_t v)
{
    uint8_t o[8];
    VersOctets(uint64_t(v), o, 8);
    Ecrire(o, 8);
}

void FluxBinaire::EcrireDouble(double v)
{
    uint64_t bits;
    // The bit pattern is copied, not the value converted, so the double comes back exactly.
    std::memcpy(&bits, &v, 8);
    uint8_t o[8];
    VersOctets(bits, o, 8);
    Ecrire(o, 8);
}

std::string FluxBinaire::CoupeUtf8(const std::string& s, size_t max)
{
    // Past this test s is longer than max, so s[max] exists. For the bytes 61 C3 A9 and max 2,
    // s[2] is a continuation byte, n drops to 1 and only 61 is kept.
    if (s.size() <= max) return s;
    size_t n = max;
    // Back up over continuation bytes (10xxxxxx) so no sequence is split.
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    // Bytes that are not UTF-8 at all: a plain cut.
    if (n == 0) n = max;
    return s.substr(0, n);
}

void FluxBinaire::EcrireTexte(const std::string& s)
{
    // The cut at 255 keeps the length within its single byte; an empty text is just a zero byte.
    const std::string t = CoupeUtf8(s, 255);
    const uint8_t n = uint8_t(t.size());
    if (Ecrire(&n, 1) && n > 0) Ecrire(t.data(), n);
}

bool FluxBinaire::LireInt32(int32_t& v)
{
    uint8_t o[4];
    const bool lu = Lire(o, 4);
    v = int32_t(uint32_t(DepuisOctets(o, 4)));
    return lu;
}

bool FluxBinaire::LireInt64(int64_t& v)
{
    uint8_t o[8];
    const bool lu = Lire(o, 8);
    v = int64_t(DepuisOctets(o, 8));
    return lu;
}

bool FluxBinaire::LireDouble(double& v)
{
    uint8_t o[8];
    const bool lu = Lire(o, 8);
    const uint64_t bits = DepuisOctets(o, 8);
    std::memcpy(&v, &bits, 8);
    return lu;
}

bool FluxBinaire::LireTexte(std::string& s)
{
    s.clear();
    uint8_t n = 0;
    if (!Lire(&n, 1)) return false;
    if (n == 0) return true;
    // Sized for the largest length one byte can announce.
    char o[255];
    if (!Lire(o, n)) return false;
    s.assign(o, n);
    return true;
}

// Depends on a global version, looked up at each call, so it must be set before the first LireI of
// a document.
int FluxBinaire::LargeurI() { return Module1::VersionFichierLu < 320 ? 4 : 8; }

bool FluxBinaire::LireI(int64_t& v)
{
    if (LargeurI() == 4) {
        int32_t w = 0;
        const bool lu = LireInt32(w);
        // Widening keeps the sign: a stored 32-bit -1 is still -1.
        v = w;
        return lu;
    }
    return LireInt64(v);
}

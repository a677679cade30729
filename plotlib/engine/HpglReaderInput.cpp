/*
 * Builds an Input over a file or a text in memory and fetches characters when the inline path has
 * no buffered byte, latching the end so that nothing is read past it.
 */
#include "plotlib/engine/HpglReaderInput.h"

namespace HpglReader {

Input Input::FromFile(std::FILE* file) {
    Input input;
    input.file_ = file;
    return input;
}

Input Input::FromText(const char* text, size_t length) {
    Input input;
    input.text_ = reinterpret_cast<const unsigned char*>(text);
    input.textLength_ = text ? length : 0;
    return input;
}

int Input::Refill() {
    if (ended_) {
        return EndOfInput;
    }
    int c = EndOfInput;
    if (file_) {
        if (bufferAt_ == bufferFill_ && buffer_) {
            bufferFill_ = std::fread(buffer_->data(), 1, buffer_->size(), file_);
            bufferAt_ = 0;
        }
        if (buffer_ && bufferAt_ < bufferFill_) {
            c = (*buffer_)[bufferAt_++];
        }
    } else if (textAt_ < textLength_) {
        c = text_[textAt_++];
    }
    // Catches a NUL byte as well as an exhausted source; bytes after a NUL stay unread.
    if (c <= 0) {
        ended_ = true;
        return EndOfInput;
    }
    return c;
}

FileInput::FileInput(std::FILE* file) : input_(Input::FromFile(file)) {
    // The input points into this object, so the object must not move.
    input_.buffer_ = &buffer_;
}

} // namespace HpglReader

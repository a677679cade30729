#pragma once
// What every table read from outside must keep to: one start, then rows none wider than the range
// it announced. The read is stopped after as many rows as the import takes.

#include "platform/office/Tables.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

class CheckedTableSink : public Office::TableSink {
public:
    void Start(const Office::TableShape& shape) override {
        if (started_ || shape.rows < 0 || shape.columns < 0)
            std::abort();
        started_ = true;
        shape_ = shape;
    }
    bool Add(std::vector<Office::Cell> cells) override {
        if (!started_ || static_cast<int64_t>(cells.size()) > shape_.columns)
            std::abort();
        return ++rows_ < 100000;
    }

private:
    bool started_ = false;
    Office::TableShape shape_;
    int32_t rows_ = 0;
};

// Reads every sheet or table of the source.
inline void ReadAll(Office::TabularSource& source) {
    for (size_t i = 0; i < source.Names().size(); ++i) {
        CheckedTableSink sink;
        source.Read(i, sink);
    }
}

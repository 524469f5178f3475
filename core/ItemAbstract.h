#pragma once
// Base of every mission target record: a target row shows either the record's
// "number" target (typeShow != 0) or its "level" target (typeShow == 0) and follows
// the matching live counter.
class ItemAbstract {
public:
    int index = 0;
    int typeShow = 0;
    int currentNumber = 0;
    int currentLevel = 0;

    virtual ~ItemAbstract() = default;

    int getCurrent() const;
    virtual int getTarget() const = 0;
    virtual int getType() const = 0;

protected:
    ItemAbstract() = default;
    ItemAbstract(const ItemAbstract&) = default;
    ItemAbstract& operator=(const ItemAbstract&) = default;
    ItemAbstract(ItemAbstract&&) = default;
    ItemAbstract& operator=(ItemAbstract&&) = default;
};

/*
 * Gives the sales target while typeShow is non-zero and the production target while it is zero,
 * with the product id as type.
 */
#include "core/ProductData.h"

ProductData::ProductData(int id, int indexInList, bool isFromShop)
    : idProduct(id), numberRequest(isFromShop ? FromShopRequest : -1)
{
    index = indexInList;
}

int ProductData::getTarget() const { return typeShow != 0 ? targetSell : targetProduction; }

int ProductData::getType() const { return idProduct; }

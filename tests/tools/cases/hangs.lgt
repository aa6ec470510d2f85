> hang
partial

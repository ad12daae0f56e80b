# The signature check reads the signer's certificate with libcrypto.
find_package(OpenSSL REQUIRED COMPONENTS Crypto)
target_link_libraries(qenta_base PUBLIC OpenSSL::Crypto)

# Parses an uploaded message document as a stream of SAX events into its
# records (one array of field texts per record, indexed like
# SmsReader.ELEMENTS). A document type declaration is refused, and with it
# every entity of the document's own (an undeclared one is a parse error):
# only XML's five predefined entities and character references remain, so
# nothing is fetched or expanded beyond the bytes sent. A field that holds
# elements is refused too.
#
#   final class DocumentReader extends DefaultHandler2 {
#       private final ArrayList<String[]> records = new ArrayList<>();
#       private final StringBuilder text = new StringBuilder();
#       private String[] record;          // the record being read
#       private int field = -1;           // the field being read, -1 none
#       private int depth;
#       private boolean inSms;
#
#       static ArrayList<String[]> read(File file) throws Exception {
#           XMLReader reader = SAXParserFactory.newInstance().newSAXParser().getXMLReader();
#           DocumentReader handler = new DocumentReader();
#           reader.setContentHandler(handler);
#           reader.setProperty("http://xml.org/sax/properties/lexical-handler", handler);
#           InputStream in = new BufferedInputStream(new FileInputStream(file));
#           try { reader.parse(new InputSource(in)); } finally { in.close(); }
#           return handler.records;
#       }
#       public void startDTD(String name, String publicId, String systemId) throws SAXException {
#           throw new SAXException("a document type declaration is refused");
#       }
#       public void startElement(String uri, String localName, String qName, Attributes attributes)
#               throws SAXException {
#           depth++;
#           if (depth == 2) inSms = qName.equals("sms");
#           else if (depth == 3 && inSms) record = new String[SmsReader.ELEMENTS.length];
#           else if (depth == 4 && record != null) { field = SmsReader.elementIndex(qName); text.setLength(0); }
#           else if (depth > 4 && record != null) throw new SAXException("a field holds elements");
#       }
#       public void characters(char[] ch, int start, int length) {
#           if (field >= 0) text.append(ch, start, length);
#       }
#       public void endElement(String uri, String localName, String qName) {
#           if (depth == 4 && field >= 0) { record[field] = text.toString(); field = -1; }
#           else if (depth == 3 && record != null) { records.add(record); record = null; }
#           depth--;
#       }
#   }
.class final Lcom/quiltor/sync/main/DocumentReader;
.super Lorg/xml/sax/ext/DefaultHandler2;
.source "DocumentReader.java"

.field private depth:I
.field private field:I
.field private inSms:Z
.field private record:[Ljava/lang/String;
.field private final records:Ljava/util/ArrayList;
.field private final text:Ljava/lang/StringBuilder;

.method constructor <init>()V
    .locals 1
    invoke-direct {p0}, Lorg/xml/sax/ext/DefaultHandler2;-><init>()V
    new-instance v0, Ljava/util/ArrayList;
    invoke-direct {v0}, Ljava/util/ArrayList;-><init>()V
    iput-object v0, p0, Lcom/quiltor/sync/main/DocumentReader;->records:Ljava/util/ArrayList;
    new-instance v0, Ljava/lang/StringBuilder;
    invoke-direct {v0}, Ljava/lang/StringBuilder;-><init>()V
    iput-object v0, p0, Lcom/quiltor/sync/main/DocumentReader;->text:Ljava/lang/StringBuilder;
    const/4 v0, -0x1
    iput v0, p0, Lcom/quiltor/sync/main/DocumentReader;->field:I
    return-void
.end method

.method static read(Ljava/io/File;)Ljava/util/ArrayList;
    .locals 5
    invoke-static {}, Ljavax/xml/parsers/SAXParserFactory;->newInstance()Ljavax/xml/parsers/SAXParserFactory;
    move-result-object v0
    invoke-virtual {v0}, Ljavax/xml/parsers/SAXParserFactory;->newSAXParser()Ljavax/xml/parsers/SAXParser;
    move-result-object v0
    invoke-virtual {v0}, Ljavax/xml/parsers/SAXParser;->getXMLReader()Lorg/xml/sax/XMLReader;
    move-result-object v0
    new-instance v1, Lcom/quiltor/sync/main/DocumentReader;
    invoke-direct {v1}, Lcom/quiltor/sync/main/DocumentReader;-><init>()V
    invoke-interface {v0, v1}, Lorg/xml/sax/XMLReader;->setContentHandler(Lorg/xml/sax/ContentHandler;)V
    const-string v2, "http://xml.org/sax/properties/lexical-handler"
    invoke-interface {v0, v2, v1}, Lorg/xml/sax/XMLReader;->setProperty(Ljava/lang/String;Ljava/lang/Object;)V
    new-instance v2, Ljava/io/BufferedInputStream;
    new-instance v3, Ljava/io/FileInputStream;
    invoke-direct {v3, p0}, Ljava/io/FileInputStream;-><init>(Ljava/io/File;)V
    invoke-direct {v2, v3}, Ljava/io/BufferedInputStream;-><init>(Ljava/io/InputStream;)V
    :try_start
    new-instance v3, Lorg/xml/sax/InputSource;
    invoke-direct {v3, v2}, Lorg/xml/sax/InputSource;-><init>(Ljava/io/InputStream;)V
    invoke-interface {v0, v3}, Lorg/xml/sax/XMLReader;->parse(Lorg/xml/sax/InputSource;)V
    :try_end
    .catchall {:try_start .. :try_end} :failed
    invoke-virtual {v2}, Ljava/io/InputStream;->close()V
    iget-object v0, v1, Lcom/quiltor/sync/main/DocumentReader;->records:Ljava/util/ArrayList;
    return-object v0
    :failed
    move-exception v4
    invoke-virtual {v2}, Ljava/io/InputStream;->close()V
    throw v4
.end method

.method public startDTD(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V
    .locals 2
    new-instance v0, Lorg/xml/sax/SAXException;
    const-string v1, "a document type declaration is refused"
    invoke-direct {v0, v1}, Lorg/xml/sax/SAXException;-><init>(Ljava/lang/String;)V
    throw v0
.end method

.method public startElement(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Lorg/xml/sax/Attributes;)V
    .locals 3
    iget v0, p0, Lcom/quiltor/sync/main/DocumentReader;->depth:I
    add-int/lit8 v0, v0, 0x1
    iput v0, p0, Lcom/quiltor/sync/main/DocumentReader;->depth:I
    iget-object v1, p0, Lcom/quiltor/sync/main/DocumentReader;->record:[Ljava/lang/String;
    const/4 v2, 0x2
    if-ne v0, v2, :not_sms
    const-string v2, "sms"
    invoke-virtual {p3, v2}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v2
    iput-boolean v2, p0, Lcom/quiltor/sync/main/DocumentReader;->inSms:Z
    return-void
    :not_sms
    const/4 v2, 0x3
    if-ne v0, v2, :not_record
    iget-boolean v2, p0, Lcom/quiltor/sync/main/DocumentReader;->inSms:Z
    if-eqz v2, :done
    sget-object v2, Lcom/quiltor/sync/main/SmsReader;->ELEMENTS:[Ljava/lang/String;
    array-length v2, v2
    new-array v2, v2, [Ljava/lang/String;
    iput-object v2, p0, Lcom/quiltor/sync/main/DocumentReader;->record:[Ljava/lang/String;
    return-void
    :not_record
    if-eqz v1, :done
    const/4 v2, 0x4
    if-ne v0, v2, :too_deep
    invoke-static {p3}, Lcom/quiltor/sync/main/SmsReader;->elementIndex(Ljava/lang/String;)I
    move-result v2
    iput v2, p0, Lcom/quiltor/sync/main/DocumentReader;->field:I
    iget-object v2, p0, Lcom/quiltor/sync/main/DocumentReader;->text:Ljava/lang/StringBuilder;
    const/4 v0, 0x0
    invoke-virtual {v2, v0}, Ljava/lang/StringBuilder;->setLength(I)V
    return-void
    :too_deep
    if-le v0, v2, :done
    new-instance v0, Lorg/xml/sax/SAXException;
    const-string v1, "a field holds elements"
    invoke-direct {v0, v1}, Lorg/xml/sax/SAXException;-><init>(Ljava/lang/String;)V
    throw v0
    :done
    return-void
.end method

.method public characters([CII)V
    .locals 1
    iget v0, p0, Lcom/quiltor/sync/main/DocumentReader;->field:I
    if-ltz v0, :skip
    iget-object v0, p0, Lcom/quiltor/sync/main/DocumentReader;->text:Ljava/lang/StringBuilder;
    invoke-virtual {v0, p1, p2, p3}, Ljava/lang/StringBuilder;->append([CII)Ljava/lang/StringBuilder;
    :skip
    return-void
.end method

.method public endElement(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V
    .locals 4
    iget v0, p0, Lcom/quiltor/sync/main/DocumentReader;->depth:I
    iget-object v1, p0, Lcom/quiltor/sync/main/DocumentReader;->record:[Ljava/lang/String;
    const/4 v2, 0x4
    if-ne v0, v2, :not_field
    iget v2, p0, Lcom/quiltor/sync/main/DocumentReader;->field:I
    if-ltz v2, :next
    iget-object v3, p0, Lcom/quiltor/sync/main/DocumentReader;->text:Ljava/lang/StringBuilder;
    invoke-virtual {v3}, Ljava/lang/StringBuilder;->toString()Ljava/lang/String;
    move-result-object v3
    aput-object v3, v1, v2
    const/4 v2, -0x1
    iput v2, p0, Lcom/quiltor/sync/main/DocumentReader;->field:I
    goto :next
    :not_field
    const/4 v2, 0x3
    if-ne v0, v2, :next
    if-eqz v1, :next
    iget-object v2, p0, Lcom/quiltor/sync/main/DocumentReader;->records:Ljava/util/ArrayList;
    invoke-virtual {v2, v1}, Ljava/util/ArrayList;->add(Ljava/lang/Object;)Z
    const/4 v2, 0x0
    iput-object v2, p0, Lcom/quiltor/sync/main/DocumentReader;->record:[Ljava/lang/String;
    :next
    add-int/lit8 v0, v0, -0x1
    iput v0, p0, Lcom/quiltor/sync/main/DocumentReader;->depth:I
    return-void
.end method
